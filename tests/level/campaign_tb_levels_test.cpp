// The campaign's time-budget levels, one table: each loads without warnings, the autoplay player
// finishes it with two stars or more for three seeds and stores its own records, and a run
// without taps does not finish it.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/Harness.h"
#include "app/HarnessOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "run/BaseSystem.h"
#include "support/TempDir.h"

namespace {

struct CampaignLevel {
  int number;  // "Level{number}", catalogue index number - 1
  int length;  // the level's Distance_of
};

const std::vector<CampaignLevel> kLevels = {{5, 790},  {6, 790},  {7, 790},  {8, 790},  {9, 790},
                                            {11, 790}, {12, 790}, {13, 790}, {15, 910}, {16, 910}};

std::string sceneOf(const CampaignLevel& l) {
  return "Level" + std::to_string(l.number);
}

app::HarnessOptions headless(const std::string& scene, const test_support::TempDir& data,
                             bool autoplay, int seed) {
  app::HarnessOptions o;
  o.headless = true;
  o.scene = scene;
  o.dataDir = data.path().string();
  o.contentDir = SHARDLINE_CONTENT_DIR;
  o.autoplay = autoplay;
  o.seed = seed;
  o.seconds = 110;
  return o;
}

std::vector<std::string> problems(platform::Engine& engine) {
  std::vector<std::string> out;
  for (const auto& line : engine.log().lines())
    if (line.level != platform::Log::Level::Info) out.push_back(line.text);
  return out;
}

class CampaignAutoplay : public testing::TestWithParam<std::tuple<CampaignLevel, int>> {};

TEST_P(CampaignAutoplay, FinishesWithTwoStarsOrMoreAndStoresItsRecords) {
  const auto [level, seed] = GetParam();
  test_support::TempDir data("shardline-campaign-tb");
  app::Harness harness(headless(sceneOf(level), data, true, seed));
  harness.setup();
  platform::Engine& engine = harness.engine();
  const platform::Ref<BaseSystem> run(engine.find("Main Camera")->getComponent<BaseSystem>());
  while (!harness.finished() && run) harness.step();
  ASSERT_TRUE(run);
  EXPECT_TRUE(run->finished);
  EXPECT_EQ(run->time_up, 0);
  EXPECT_GE(run->stars, 2);
  const auto settings = harness.report()["settings"];
  const std::string n = std::to_string(level.number);
  EXPECT_EQ(settings.value("Level" + n + "D", 0), level.length);
  EXPECT_EQ(settings.value("Level" + n + "Stars", 0), run->stars);
  EXPECT_EQ(settings.value("AssembleL", 0), level.number);
  EXPECT_EQ(problems(engine), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignAutoplay,
                         testing::Combine(testing::ValuesIn(kLevels), testing::Values(1, 2, 3)),
                         [](const auto& info) {
                           return sceneOf(std::get<0>(info.param)) + "Seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

class CampaignNoTaps : public testing::TestWithParam<CampaignLevel> {};

TEST_P(CampaignNoTaps, RunsOutOfTimeBeforeTheFinish) {
  test_support::TempDir data("shardline-campaign-tb");
  app::Harness harness(headless(sceneOf(GetParam()), data, false, 1));
  harness.setup();
  while (!harness.finished()) harness.step();
  const platform::SceneObject* camera = harness.engine().find("Main Camera");
  ASSERT_NE(camera, nullptr);
  const BaseSystem* run = camera->getComponent<BaseSystem>();
  ASSERT_NE(run, nullptr);
  EXPECT_FALSE(run->finished);
  EXPECT_NE(run->time_up, 0);
  EXPECT_EQ(harness.report()["settings"].value("AssembleL", 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignNoTaps, testing::ValuesIn(kLevels),
                         [](const auto& info) { return sceneOf(info.param); });

}  // namespace
