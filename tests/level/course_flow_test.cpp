// The in-level controls end to end, through the harness and the scripted touch path: a run of
// Level1 that pauses (the budget stands still), continues (it counts again), pauses and
// restarts (the scene loads again), finishes under the autoplay player and presses Next
// (Level2 loads); and the autoplay player finishing Level2.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Harness.h"
#include "app/HarnessOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "run/BaseSystem.h"
#include "support/ShippedScene.h"
#include "support/TempDir.h"

namespace {

class TempDir : public test_support::TempDir {
 public:
  TempDir() : test_support::TempDir("shardline-course-flow") {}
};

app::HarnessOptions headless(const std::string& scene, const TempDir& data) {
  app::HarnessOptions o = test_support::shippedScene(scene, data.path());
  o.autoplay = true;
  o.seed = 1;
  return o;
}

const BaseSystem* runOf(const platform::Engine& engine) {
  const platform::SceneObject* camera = engine.find("Main Camera");
  return camera ? camera->getComponent<BaseSystem>() : nullptr;
}

std::vector<std::string> problems(platform::Engine& engine) {
  std::vector<std::string> out;
  for (const auto& line : engine.log().lines())
    if (line.level != platform::Log::Level::Info) out.push_back(line.text);
  return out;
}

TEST(CourseFlow, PauseContinueRestartFinishAndNext) {
  TempDir data;
  app::HarnessOptions o = headless("Level1", data);
  o.inputFile = std::string(SHARDLINE_TEST_DIR) + "/level/fixtures/pause_scenario.json";
  o.frames = 80 * 60;
  app::Harness harness(o);
  harness.setup();
  platform::Engine& engine = harness.engine();
  // The budget at these unscaled times (the script pauses at 3 s, continues at 6 s, pauses
  // again at 9 s and restarts at 11 s).
  struct Sample {
    double at;
    int budget = -1;
    float timeScale = -1;
  };
  std::vector<Sample> samples = {{3.0}, {4.0}, {5.9}, {8.8}};
  std::size_t next = 0;
  std::vector<std::string> scenesAt12;
  while (!harness.finished()) {
    harness.step();
    const double t = engine.time().unscaledTime();
    if (next < samples.size() && t >= samples[next].at) {
      if (const BaseSystem* run = runOf(engine)) samples[next].budget = run->_Time;
      samples[next].timeScale = engine.time().timeScale();
      ++next;
    }
    if (scenesAt12.empty() && t >= 12) scenesAt12 = engine.sceneHistory();
  }
  ASSERT_EQ(next, samples.size());
  EXPECT_EQ(samples[1].timeScale, 0);  // paused
  EXPECT_EQ(samples[1].budget, samples[2].budget) << "the budget stands still while paused";
  EXPECT_EQ(samples[3].timeScale, 1);  // continued
  EXPECT_LT(samples[3].budget, samples[2].budget) << "and counts again after Continue";
  EXPECT_EQ(scenesAt12, (std::vector<std::string>{"Level1", "Level1"}));
  EXPECT_EQ(engine.sceneHistory(), (std::vector<std::string>{"Level1", "Level1", "Level2"}));
  EXPECT_EQ(engine.time().timeScale(), 1);
  EXPECT_EQ(harness.report()["settings"].value("Level1D", 0), 1100);
  EXPECT_EQ(problems(engine), std::vector<std::string>());
}

TEST(CourseFlow, AutoplayFinishesLevel2WithTwoStarsOrMore) {
  TempDir data;
  app::HarnessOptions o = headless("Level2", data);
  o.seconds = 110;
  app::Harness harness(o);
  harness.setup();
  platform::Engine& engine = harness.engine();
  const platform::Ref<BaseSystem> run(engine.find("Main Camera")->getComponent<BaseSystem>());
  while (!harness.finished() && run) harness.step();
  ASSERT_TRUE(run);
  EXPECT_TRUE(run->finished);
  EXPECT_EQ(run->time_up, 0);
  EXPECT_GE(run->stars, 2);
  const auto settings = harness.report()["settings"];
  EXPECT_EQ(settings.value("Level2D", 0), 960);
  EXPECT_EQ(settings.value("Level2Stars", 0), run->stars);
  EXPECT_EQ(settings.value("AssembleL", 0), 2);
  EXPECT_EQ(problems(engine), std::vector<std::string>());
}

TEST(CourseFlow, Level2WithoutTapsRunsOutOfTime) {
  TempDir data;
  app::HarnessOptions o = headless("Level2", data);
  o.autoplay = false;
  o.seconds = 60;
  app::Harness harness(o);
  harness.setup();
  while (!harness.finished()) harness.step();
  const BaseSystem* run = runOf(harness.engine());
  ASSERT_NE(run, nullptr);
  EXPECT_FALSE(run->finished);
  EXPECT_EQ(run->time_up, 2);
}

}  // namespace
