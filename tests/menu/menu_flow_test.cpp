// The shipped "Menu" end to end through the harness: a scripted drag snaps the row to a page,
// a tap on the first tile ends with "Level1" the active scene and "Menu" unloaded, finishing the
// level and pressing its menu button opens the next tile, and the
// content rules of the tile flow (no menu object named like a level's, every catalogue scene
// loads).

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "app/HarnessOptions.h"
#include "course/ScreenBlackoutControl.h"
#include "menu/LastPlayedGame.h"
#include "menu/LevelItem.h"
#include "menu/LevelsGenerator.h"
#include "menu/scroll/LevelsScroll.h"
#include "menu/scroll/ViewAdditionalElements.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/storage/Settings.h"
#include "platform/ui/UiRect.h"
#include "run/BaseSystem.h"
#include "support/TempDir.h"

namespace {

using platform::TouchPhase;

app::HarnessOptions headless(const std::string& scene, const std::string& dataDir) {
  app::HarnessOptions o;
  o.headless = true;
  o.scene = scene;
  o.dataDir = dataDir;
  o.contentDir = SHARDLINE_CONTENT_DIR;
  return o;
}

struct MenuRun {
  test_support::TempDir dir{"shardline-menu"};
  app::Harness harness;
  explicit MenuRun(bool autoplay = false) : harness(options(autoplay)) { harness.setup(); }
  app::HarnessOptions options(bool autoplay) {
    app::HarnessOptions o = headless("Menu", dir.path().string());
    o.autoplay = autoplay;  // the player flies levels; it has nothing to do in the menu
    return o;
  }

  platform::Engine& engine() { return harness.engine(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) harness.step();
  }
  void finger(TouchPhase phase, glm::vec2 at) {
    engine().module<platform::Input>()->feed({0.0, 0, phase, at});
    harness.step();
  }
  void waitForClearCover() {
    for (int i = 0; i < 300; ++i) {
      ScreenBlackoutControl* cover = ScreenBlackoutControl::Instance.get();
      if (cover && !cover->Visible()) return;
      harness.step();
    }
    FAIL() << "the menu's cover never cleared";
  }
  Updated::Scripts::Menu::ScrollComponents::LevelsScroll& scroll() {
    return *LevelsGenerator::Instance.get()
                ->object()
                .getComponent<Updated::Scripts::Menu::ScrollComponents::LevelsScroll>();
  }
  LevelItem& tile(int i) {
    auto& adapter = static_cast<Updated::Scripts::Menu::ScrollComponents::ViewAdditionalElements&>(
        scroll().MainLoop()->GraphItems()[static_cast<std::size_t>(i)]->ViewAdditional());
    return *adapter.Room();
  }
  float viewX(int i) { return scroll().MainLoop()->ViewLine().View(i).Position(); }
};

std::set<std::string> objectNames(platform::Engine& engine, const platform::Scene& scene) {
  std::set<std::string> names;
  engine.forEachObject([&](platform::SceneObject& o) {
    if (o.scene() == &scene) names.insert(o.name());
  });
  return names;
}

TEST(MenuFlow, ScriptedDragSnapsToAPage) {
  MenuRun run;
  run.waitForClearCover();
  const int pages = run.scroll().MainLoop()->ViewLine().viewCount();
  // A slow drag of 320 pixels to the left across the middle of the screen.
  run.finger(TouchPhase::Began, {900, 360});
  for (int i = 1; i <= 8; ++i) run.finger(TouchPhase::Moved, {900.0f - 40.0f * i, 360});
  run.finger(TouchPhase::Ended, {580, 360});
  run.frames(240);
  const int expected = pages > 1 ? 1 : 0;  // one page on, or held at the only page
  EXPECT_NEAR(run.viewX(expected), 0.0f, 1.0f);
  const float w = run.scroll().StatisticsScroll()->ClampDelta();
  const float target = run.scroll().StatisticsScroll()->scrollPosition;
  EXPECT_NEAR(std::remainder(target, w), 0.0f, 0.01f) << "target " << target;
  EXPECT_EQ(run.scroll().MainLoop()->CurrentStep(), expected);
}

TEST(MenuFlow, TapOnTheFirstTileEntersLevel1AndUnloadsTheMenu) {
  MenuRun run;
  run.waitForClearCover();
  // The first tile's picture is at the centre of the 1280 x 720 screen, a little above it.
  run.finger(TouchPhase::Began, {640, 400});
  run.finger(TouchPhase::Ended, {640, 400});
  for (int i = 0; i < 400 && run.engine().sceneByName("Menu"); ++i) run.frames(1);
  run.frames(2);
  platform::Engine& e = run.engine();
  ASSERT_NE(e.activeScene(), nullptr);
  EXPECT_EQ(e.activeScene()->name(), "Level1");
  EXPECT_EQ(e.sceneByName("Menu"), nullptr);
  const auto report = run.harness.report();
  EXPECT_EQ(report["scenes"], nlohmann::json::array({"Menu", "Level1"}));
  EXPECT_EQ(e.settings().getInt(LastPlayedGame::key, -1), 0);
  EXPECT_NE(e.find("Main Camera"), nullptr);
}

TEST(MenuFlow, FinishingLevel1AndPressingMenuOpensTheNextTile) {
  MenuRun run(true);
  run.waitForClearCover();
  EXPECT_FALSE(run.tile(1).AvailableLoad());
  run.finger(TouchPhase::Began, {640, 400});
  run.finger(TouchPhase::Ended, {640, 400});
  platform::Engine& e = run.engine();
  BaseSystem* level = nullptr;
  for (int i = 0; i < 400 && !level; ++i) {
    run.frames(1);
    platform::SceneObject* camera = e.sceneByName("Menu") ? nullptr : e.find("Main Camera");
    level = camera ? camera->getComponent<BaseSystem>() : nullptr;
  }
  ASSERT_NE(level, nullptr) << "Level1 did not start";
  for (int i = 0; i < 60 * 150 && !level->finished; ++i) run.frames(1);
  ASSERT_TRUE(level->finished) << "the autoplay player did not finish Level1";
  EXPECT_EQ(e.settings().getInt("AssembleL", 0), 1);
  // The result screen's menu button ("Leave"), pressed where it is drawn once it shows.
  platform::UiRect* leave = nullptr;
  for (int i = 0; i < 60 * 10 && !leave; ++i) {
    run.frames(1);
    platform::SceneObject* button = e.find("UI/Result/Buttons/Leave");
    if (button && button->activeInHierarchy()) leave = button->getComponent<platform::UiRect>();
  }
  ASSERT_NE(leave, nullptr) << "Level1's result screen has no menu button";
  run.frames(60);  // the result screen settles
  const platform::PixelRect r = leave->rectOnScreen();
  const glm::vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
  run.finger(TouchPhase::Began, centre);
  run.finger(TouchPhase::Ended, centre);
  for (int i = 0; i < 300 && !e.sceneByName("Menu"); ++i) run.frames(1);
  ASSERT_NE(e.sceneByName("Menu"), nullptr) << "the menu button did not lead to the menu";
  run.waitForClearCover();
  EXPECT_TRUE(run.tile(1).AvailableLoad());
  EXPECT_FALSE(run.tile(1).LockIcon()->object().activeSelf());
  EXPECT_GE(e.settings().getInt("Level1Stars", 0), 1);
  EXPECT_EQ(run.tile(0).Star(0)->sprite, "sprites/menu/star_full.svg");
}

TEST(MenuContent, NoMenuObjectIsNamedLikeAnObjectOfACatalogueLevel) {
  MenuRun menu;
  const std::vector<std::string> levels = LevelsGenerator::Instance.get()->sceneNames;
  ASSERT_FALSE(levels.empty());
  // Both scenes hold the toolkit's holder and the ads module (a level's copies remove
  // themselves) and each scene has a dispatcher of its own: those may share a name.
  // The tile's children have the names the tile looks for ("Image", "Lock", "Name", "Star 1"...);
  // a level's finish panel has stars of those names too, but no level looks them up by name.
  const std::set<std::string> shared = {"_instances", "AdsModule", "Sync With Behaviour",
                                        "Star 1",     "Star 2",    "Star 3"};
  const std::set<std::string> menuNames =
      objectNames(menu.engine(), *menu.engine().sceneByName("Menu"));
  for (const std::string& level : levels) {
    SCOPED_TRACE(level);
    test_support::TempDir dir{"shardline-menu-level"};
    app::Harness run(headless(level, dir.path().string()));
    ASSERT_NO_THROW(run.setup());  // every catalogue name loads
    const platform::Scene* scene = run.engine().sceneByName(level);
    ASSERT_NE(scene, nullptr);
    for (const std::string& name : objectNames(run.engine(), *scene)) {
      if (shared.count(name)) continue;
      EXPECT_FALSE(menuNames.count(name)) << "'" << name << "' is in Menu and in " << level;
    }
  }
}

}  // namespace
