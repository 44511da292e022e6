// The screens around the levels, end to end through the harness with touches on the screen: a
// room menu starts its first room and the room's Menu button leads back; the carousel opens an
// unlocked level; no shipped scene erases the player's progress.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "app/HarnessOptions.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/storage/Settings.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "support/ShippedScene.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Each test owns one Flow. The temporary directory is declared before the harness, so it exists
// when the constructor asks for its path and is removed only after the harness has been destroyed.
struct Flow {
  test_support::TempDir data{"shardline-flow"};
  std::unique_ptr<app::Harness> harness;

  // `scene` empty: the first scene of the list, as the game opens.
  explicit Flow(const std::string& scene) {
    app::HarnessOptions o = test_support::shippedScene(scene, data.path());
    // seconds() stops stepping once the harness reports that it has finished, so the length set
    // here has to exceed the longest walk below, which adds up to about 25 s.
    o.seconds = 120;
    harness = std::make_unique<app::Harness>(o);
    harness->setup();
  }
  platform::Engine& engine() { return harness->engine(); }
  std::string scene() { return engine().activeScene()->name(); }
  // Waits in unscaled time, which keeps running when the game's time scale is zero, so a wait
  // cannot hang on a paused level. It steps whole frames until the end time is reached, so it may
  // overshoot by part of a frame.
  void seconds(double s) {
    const double end = engine().time().unscaledTime() + s;
    while (engine().time().unscaledTime() < end && !harness->finished()) harness->step();
  }
  // The press and the release are fed 0.1 s apart, so they reach the game in different frames. A
  // tap therefore takes 0.2 s itself, which counts towards the timings in the tests.
  void tap(glm::vec2 pixel) {
    platform::Input* input = engine().module<platform::Input>();
    input->feed({0.0, 0, platform::TouchPhase::Began, pixel});
    seconds(0.1);
    input->feed({0.0, 0, platform::TouchPhase::Ended, pixel});
    seconds(0.1);
  }
  // Where the named 3D object's centre is on the screen.
  glm::vec2 onObject(const std::string& name) {
    platform::SceneObject* o = engine().find(name);
    EXPECT_NE(o, nullptr) << name;
    // ASSERT macros need a void function, so a missing object is recorded as a failure and a
    // default point is returned instead of dereferencing null.
    if (!o) return {};
    // The projection uses the camera and object positions of this moment, so call it after a slide
    // or pan has settled; the depth in z is dropped.
    const glm::vec3 p = engine().mainCamera()->worldToScreenPoint(o->transform().position());
    return {p.x, p.y};
  }
  // The centre of the named UI control, checked to be what a finger there reaches.
  glm::vec2 onControl(const std::string& path) {
    platform::SceneObject* o = engine().find(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return {};
    const auto r = o->getComponent<platform::UiRect>()->rectOnScreen();
    const glm::vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    // The topmost hit must be the control itself, so a panel, a cover or a child that takes the
    // touch in its place fails here and not as a puzzling missed tap later.
    EXPECT_EQ(engine().module<platform::UiSystem>()->hitObject(centre), o) << path;
    return centre;
  }
};

TEST(ScreenFlow, APlayerWalksFromTheSplashThroughEveryScreenAndBack) {
  Flow f("");
  EXPECT_EQ(f.scene(), "Splash");
  // The two waits bracket the change: the splash must still be up at 2.9 s and gone by 3.9 s.
  f.seconds(2.9);
  EXPECT_EQ(f.scene(), "Splash");
  f.seconds(1);
  // The scene checks between steps are ASSERTs because the next lookup names an object that
  // belongs to the expected scene.
  ASSERT_EQ(f.scene(), "Menu");
  f.seconds(1);
  f.tap(f.onControl("Menu Canvas/Screens Links/Room Menu Button"));
  f.seconds(1.5);
  ASSERT_EQ(f.scene(), "Rooms");
  f.seconds(3);
  f.tap(f.onObject("Rooms/0/Image"));
  f.seconds(1.5);
  ASSERT_EQ(f.scene(), "Room1");
  f.seconds(3);
  // The panel's Menu button passes the hit check in onControl only once the panel is open, so
  // Pause is tapped first.
  f.tap(f.onControl("UI/Pause"));
  f.seconds(1);
  f.tap(f.onControl("UI/Pause Panel/Buttons/Menu"));
  f.seconds(2);
  ASSERT_EQ(f.scene(), "Rooms");
  f.seconds(0.5);
  f.tap(f.onControl("UI/Menu"));
  f.seconds(1.5);
  ASSERT_EQ(f.scene(), "Menu");
  f.seconds(1);
  f.tap(f.onControl("Menu Canvas/Screens Links/Carousel Button"));
  f.seconds(1.5);
  ASSERT_EQ(f.scene(), "Carousel");
  f.seconds(0.5);
  f.tap(f.onObject("Level Buttons/Level 1"));
  f.seconds(2);
  EXPECT_EQ(f.scene(), "Level1");
  // The history keeps repeated visits, so Rooms and Menu each appear twice among the eight
  // entries.
  const std::vector<std::string> walked = {"Splash", "Menu", "Rooms",    "Room1",
                                           "Rooms",  "Menu", "Carousel", "Level1"};
  EXPECT_EQ(f.engine().sceneHistory(), walked);
}

TEST(ScreenFlow, ARoomMenuStartsItsFirstRoomOnlyAfterItArmsAndNotALockedOne) {
  Flow f("Rooms");
  f.tap(f.onObject("Rooms/1/Image"));  // locked: its collider is off
  f.tap(f.onObject("Rooms/0/Image"));  // too early: disarmed for 3 s
  // The two taps have used 0.4 s, so this check falls at 2.4 s, before the rooms arm, and the next
  // second brings the clock to 3.4 s, after it.
  f.seconds(2);
  EXPECT_EQ(f.scene(), "Rooms");
  f.seconds(1);
  f.tap(f.onObject("Rooms/0/Image"));
  f.seconds(1.5);
  EXPECT_EQ(f.scene(), "Room1");
}

TEST(ScreenFlow, DraggingTheBackdropPansTheCameraAlongTheRooms) {
  Flow f("Rooms");
  f.seconds(0.5);
  platform::Input* input = f.engine().module<platform::Input>();
  const float x0 = f.engine().find("Menu Camera")->transform().position().x;
  glm::vec2 finger{900, 300};
  input->feed({0.0, 0, platform::TouchPhase::Began, finger});
  f.seconds(0.05);
  // Ten moves of 30 pixels, about one per frame, take the finger from x = 900 to x = 600.
  for (int i = 0; i < 10; ++i) {
    finger.x -= 30;
    input->feed({0.0, 0, platform::TouchPhase::Moved, finger});
    f.seconds(1.0 / 60);
  }
  input->feed({0.0, 0, platform::TouchPhase::Ended, finger});
  // The spring needs time after the release to pull the camera back before its final position is
  // compared.
  f.seconds(1.5);
  const float x1 = f.engine().find("Menu Camera")->transform().position().x;
  EXPECT_GT(x1, x0 + 1);  // a drag to the left looks to the right
  EXPECT_LE(x1, 10.5f);   // and the spring keeps it near the last room
  EXPECT_EQ(f.scene(), "Rooms");
}

TEST(ScreenFlow, TheModeButtonSwitchesBetweenTheTwoRoomMenus) {
  Flow f("Rooms");
  f.seconds(0.5);
  f.tap(f.onControl("UI/Mode"));
  f.seconds(1.5);
  EXPECT_EQ(f.scene(), "RoomsX");
  f.tap(f.onControl("UI/Mode"));
  f.seconds(1.5);
  EXPECT_EQ(f.scene(), "Rooms");
}

TEST(ScreenFlow, TheCarouselSlidesAndOpensAnOpenLevel) {
  Flow f("Carousel");
  f.seconds(0.5);
  f.tap(f.onObject("Next"));
  f.seconds(1);
  // The tile's screen point is worked out after the slide, since the tap on Next may have moved
  // it.
  f.tap(f.onObject("Level Buttons/Level 1"));
  f.seconds(2);
  EXPECT_EQ(f.scene(), "Level1");
}

TEST(ScreenFlow, NoShippedSceneErasesTheStoredProgress) {
  int menus = 0;
  // The lambda calls itself for child objects, which it can do only through a named std::function
  // captured by reference.
  std::function<void(const nlohmann::json&, const std::string&)> walk =
      [&](const nlohmann::json& o, const std::string& file) {
        for (const auto& c : o.value("components", nlohmann::json::array())) {
          if (c.value("type", "") != "UIofMenu") continue;
          ++menus;
          EXPECT_FALSE(c.value("ResetOfSaves", false)) << file;
        }
        for (const auto& child : o.value("children", nlohmann::json::array())) walk(child, file);
      };
  for (const auto& entry : fs::directory_iterator(fs::path(SHARDLINE_CONTENT_DIR) / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // With exceptions turned off, unparsable text gives a discarded value, which is not an object
    // and is skipped by the next line.
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    if (!scene.is_object()) continue;
    for (const auto& o : scene.value("objects", nlohmann::json::array()))
      walk(o, entry.path().filename().string());
  }
  // Without this count the test would pass even if no component matched and the check inside the
  // walk never ran.
  EXPECT_GE(menus, 2);  // the two room menus
}

}  // namespace
