// The reserve levels end to end, in-process through the harness: the autoplay player finishes
// each with two stars or more and its records stored, also at a low frame rate; a run without
// taps ends in game over with the camera stopped, and a scripted pause holds the run until
// continue.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "app/HarnessOptions.h"
#include "course/CameraAnimation.h"
#include "course/Finish.h"
#include "course/FinishPanel.h"
#include "course/SystemKilling.h"
#include "names/SaveKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedTouch.h"
#include "platform/ui/UiRect.h"
#include "run/ScaleBox.h"
#include "support/ShippedScene.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Level {
  const char* scene;
  int index;  // in the catalogue
};

const Level kLevels[] = {{"Level3", 2},   {"Level4", 3},   {"Level10", 9},
                         {"Level14", 13}, {"Level17", 16}, {"Level18", 17}};

struct Flight {
  test_support::TempDir data{"shardline-reserve"};
  std::unique_ptr<app::Harness> harness;
  platform::Ref<SystemKilling> reserve;
  platform::Ref<CameraAnimation> flight;
  platform::Ref<Finish> finish;

  Flight(const std::string& scene, bool autoplay, double seconds) {
    app::HarnessOptions o = test_support::shippedScene(scene, data.path());
    o.autoplay = autoplay;
    o.seed = 1;
    if (seconds > 0) o.seconds = seconds;  // else an autoplay run goes on to the run's end
    harness = std::make_unique<app::Harness>(o);
    harness->setup();
    platform::Engine& e = harness->engine();
    if (platform::SceneObject* camera = e.find("Main Camera")) {
      reserve = camera->getComponent<SystemKilling>();
      flight = camera->getComponent<CameraAnimation>();
    }
    finish = e.findObjectOfType<Finish>();
  }
  platform::Engine& engine() { return harness->engine(); }
  void run() {
    while (!harness->finished()) harness->step();
  }
  void until(double seconds) {
    while (!harness->finished() && engine().time().time() < seconds) harness->step();
  }
  nlohmann::json settings() { return harness->report()["settings"]; }
  std::vector<std::string> problems() {
    std::vector<std::string> out;
    for (const auto& line : engine().log().lines())
      if (line.level != platform::Log::Level::Info) out.push_back(line.text);
    return out;
  }
  float z() { return reserve->transform().position().z; }
  // A finger tap on the middle of a UI object.
  void tap(const std::string& name) {
    platform::SceneObject* o = engine().find(name);
    ASSERT_NE(o, nullptr) << name;
    const auto r = o->getComponent<platform::UiRect>()->rectOnScreen();
    const glm::vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    platform::Input* input = engine().module<platform::Input>();
    ASSERT_NE(input, nullptr);
    for (auto phase : {platform::TouchPhase::Began, platform::TouchPhase::Ended}) {
      platform::ScriptedTouch t;
      t.finger = 0;
      t.phase = phase;
      t.position = centre;
      input->feed(t);
      for (int i = 0; i < 3; ++i) harness->step();
    }
  }
};

class ReserveLevels : public ::testing::TestWithParam<Level> {};

TEST_P(ReserveLevels, FinishesWithTwoStarsOrMoreAndStoresTheRecords) {
  const Level level = GetParam();
  Flight f(level.scene, true, 0);
  ASSERT_TRUE(f.reserve && f.finish);
  f.run();
  EXPECT_EQ(f.finish->Process, 2);
  EXPECT_FALSE(f.reserve->EndReserve);
  const FinishPanel* panel = f.engine().findObjectOfType<FinishPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->currentAlpha, 1);
  const nlohmann::json s = f.settings();
  EXPECT_EQ(s.value(std::string(names::key::AssembleL), 0), level.index + 1);
  EXPECT_GE(s.value(names::key::levelStars(level.index), 0), 2);
  // The stored distance is the course length (the line is crossed within a step of it).
  const int meters = s.value(names::key::levelDistance(level.index), 0);
  EXPECT_GT(meters, 0.99f * f.reserve->MaxDistance);
  EXPECT_EQ(panel->distance->text, std::to_string(meters) + "m");
  EXPECT_EQ(f.problems(), std::vector<std::string>());
}

TEST_P(ReserveLevels, ARunWithoutTapsEndsInGameOverWithTheCameraStopped) {
  const Level level = GetParam();
  Flight f(level.scene, false, 30);
  ASSERT_TRUE(f.reserve && f.flight);
  f.run();
  EXPECT_TRUE(f.reserve->EndReserve);
  EXPECT_FALSE(f.flight->enabled());
  EXPECT_EQ(f.finish->Process, 0);
  const nlohmann::json s = f.settings();
  EXPECT_EQ(s.value(std::string(names::key::LastLevels), -1), 0);
  EXPECT_EQ(s.value(names::key::levelDistance(level.index), -1), f.reserve->ScoreNaw);
  EXPECT_FALSE(s.contains(names::key::AssembleL));
  EXPECT_FALSE(s.contains(names::key::levelStars(level.index)));
}

INSTANTIATE_TEST_SUITE_P(Levels, ReserveLevels, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(ReserveLevel, AScriptedPauseHoldsTheRunUntilContinue) {
  Flight f("Level3", false, 20);
  ASSERT_TRUE(f.reserve && f.flight);
  f.until(1.5);
  f.tap("Pause");
  f.until(3);
  EXPECT_FALSE(f.flight->enabled());
  EXPECT_FALSE(f.reserve->enabled());
  const float z = f.z();
  const float reserve = f.reserve->ReserveFloat;
  f.until(5);
  EXPECT_FLOAT_EQ(f.z(), z);
  EXPECT_FLOAT_EQ(f.reserve->ReserveFloat, reserve);
  f.tap("Continue");
  f.until(6.5);
  EXPECT_TRUE(f.flight->enabled());
  EXPECT_TRUE(f.reserve->enabled());
  EXPECT_GT(f.z(), z + 10);
  EXPECT_FLOAT_EQ(f.flight->speed, 0.3f);
}

}  // namespace

namespace {

TEST(ReserveLevel, TheGameOverRestartReloadsTheLevel) {
  Flight f("Level3", false, 20);
  f.until(12);
  ASSERT_TRUE(f.reserve && f.reserve->EndReserve);
  f.tap("Game Over Buttons/Restart");
  f.until(16);
  const std::vector<std::string> scenes = {"Level3", "Level3"};
  EXPECT_EQ(f.engine().sceneHistory(), scenes);
}

}  // namespace

namespace {

// At 20 frames a second (a slow phone, a software renderer) the level's cover catches fingers
// for longer; the autoplay player waits for it instead of wasting its taps on it.
TEST(ReserveLevel, AutoplayAtTwentyFramesASecondClearsTheFirstHazardInTime) {
  Flight f("Level3", true, 6);
  ASSERT_TRUE(f.reserve && f.finish);
  platform::SceneObject* block = f.engine().find("Spike Block r1p1");
  ASSERT_NE(block, nullptr);
  const platform::Ref<ScaleBox> hazard(block->getComponent<ScaleBox>());
  while (f.z() < 44) f.engine().frame(0.05);
  ASSERT_TRUE(hazard);
  EXPECT_EQ(hazard->Do, 1);
  EXPECT_EQ(f.finish->availableHits, 5);
}

}  // namespace

namespace {

struct SlowLevel {
  Level level;
  int framesPerSecond;
};

void PrintTo(const SlowLevel& p, std::ostream* out) {
  *out << p.level.scene << " at " << p.framesPerSecond << " fps";
}

std::vector<SlowLevel> slowLevels() {
  std::vector<SlowLevel> out;
  for (const Level& l : kLevels)
    for (int fps : {10, 5}) out.push_back({l, fps});
  return out;
}

class ReserveLevelsSlowly : public ::testing::TestWithParam<SlowLevel> {};

// A slow phone (or five windows on a software renderer) runs several physics steps per frame:
// the level's cover, the taps and the pick-ups must still end the run as they do at 60 frames.
TEST_P(ReserveLevelsSlowly, AutoplayEndsTheLevelAsAtSixtyFramesASecond) {
  const SlowLevel p = GetParam();
  const std::string starsKey = names::key::levelStars(p.level.index);
  Flight fast(p.level.scene, true, 0);
  fast.run();
  const int stars = fast.settings().value(starsKey, 0);
  ASSERT_GE(stars, 2);

  Flight slow(p.level.scene, true, 0);
  ASSERT_TRUE(slow.reserve && slow.finish);
  while (!slow.harness->finished()) slow.engine().frame(1.0 / p.framesPerSecond);
  EXPECT_FALSE(slow.reserve->EndReserve) << "out of reserve at " << slow.reserve->ScoreNaw << "m";
  EXPECT_EQ(slow.finish->Process, 2);
  EXPECT_EQ(slow.settings().value(starsKey, 0), stars);
}

INSTANTIATE_TEST_SUITE_P(Levels, ReserveLevelsSlowly, ::testing::ValuesIn(slowLevels()),
                         [](const auto& info) {
                           return std::string(info.param.level.scene) + "At" +
                                  std::to_string(info.param.framesPerSecond) + "Fps";
                         });

}  // namespace
