// The screens around the levels, end to end through the harness with touches on the screen: the
// carousel opens an unlocked level.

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
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Flow {
  test_support::TempDir data{"shardline-flow"};
  std::unique_ptr<app::Harness> harness;

  // `scene` empty: the first scene of the list, as the game opens.
  explicit Flow(const std::string& scene) {
    app::HarnessOptions o;
    o.headless = true;
    o.scene = scene;
    o.dataDir = data.path().string();
    o.contentDir = SHARDLINE_CONTENT_DIR;
    o.seconds = 120;
    harness = std::make_unique<app::Harness>(o);
    harness->setup();
  }
  platform::Engine& engine() { return harness->engine(); }
  std::string scene() { return engine().activeScene()->name(); }
  void seconds(double s) {
    const double end = engine().time().unscaledTime() + s;
    while (engine().time().unscaledTime() < end && !harness->finished()) harness->step();
  }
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
    if (!o) return {};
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
    EXPECT_EQ(engine().module<platform::UiSystem>()->hitObject(centre), o) << path;
    return centre;
  }
};

TEST(ScreenFlow, TheCarouselSlidesAndOpensAnOpenLevel) {
  Flow f("Carousel");
  f.seconds(0.5);
  f.tap(f.onObject("Next"));
  f.seconds(1);
  f.tap(f.onObject("Level Buttons/Level 1"));
  f.seconds(2);
  EXPECT_EQ(f.scene(), "Level1");
}

}  // namespace
