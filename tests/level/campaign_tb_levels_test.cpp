// The campaign's time-budget levels, one table, for what the level validator (levelcheck, which
// plays every catalogue level for three seeds and checks stars, warnings and no-tap runs) does
// not look at: a finished run stores the level's whole length as its best distance and its stars
// under the level's own keys and opens the next level ("AssembleL"); a run without taps ends by
// time-up, stores less than the whole length and opens nothing. And the depots' valve wheels: set
// spinning when their hall opens, their hiss follows the spin, a tap spins them up once more.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Harness.h"
#include "app/HarnessOptions.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "run/BaseSystem.h"
#include "run/NonGravity.h"
#include "support/ShippedScene.h"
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
                             bool autoplay) {
  app::HarnessOptions o = test_support::shippedScene(scene, data.path());
  o.autoplay = autoplay;
  o.seed = 1;
  o.seconds = 110;
  return o;
}

class CampaignRecords : public testing::TestWithParam<CampaignLevel> {};

TEST_P(CampaignRecords, AFinishedRunStoresTheWholeLengthItsStarsAndOpensTheNextLevel) {
  const CampaignLevel level = GetParam();
  test_support::TempDir data("shardline-campaign-tb");
  app::Harness harness(headless(sceneOf(level), data, true));
  harness.setup();
  const platform::Ref<BaseSystem> run(
      harness.engine().find("Main Camera")->getComponent<BaseSystem>());
  while (!harness.finished() && run) harness.step();
  ASSERT_TRUE(run);
  ASSERT_TRUE(run->finished);
  EXPECT_EQ(run->time_up, 0);
  const auto settings = harness.report()["settings"];
  const std::string n = std::to_string(level.number);
  EXPECT_EQ(settings.value("Level" + n + "D", 0), level.length);
  EXPECT_EQ(settings.value("Level" + n + "Stars", 0), run->stars);
  EXPECT_EQ(settings.value("AssembleL", 0), level.number);
}

TEST_P(CampaignRecords, ARunWithoutTapsEndsByTimeUpAndOpensNothing) {
  const CampaignLevel level = GetParam();
  test_support::TempDir data("shardline-campaign-tb");
  app::Harness harness(headless(sceneOf(level), data, false));
  harness.setup();
  while (!harness.finished()) harness.step();
  const platform::SceneObject* camera = harness.engine().find("Main Camera");
  ASSERT_NE(camera, nullptr);
  const BaseSystem* run = camera->getComponent<BaseSystem>();
  ASSERT_NE(run, nullptr);
  EXPECT_FALSE(run->finished);
  EXPECT_NE(run->time_up, 0);
  const auto settings = harness.report()["settings"];
  EXPECT_LT(settings.value("Level" + std::to_string(level.number) + "D", 0), level.length);
  EXPECT_EQ(settings.value("Level" + std::to_string(level.number) + "Stars", 0), 0);
  EXPECT_EQ(settings.value("AssembleL", 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignRecords, testing::ValuesIn(kLevels),
                         [](const auto& info) { return sceneOf(info.param); });

// Level11 opens on a depot: its valve wheel spins in place, the hiss loud while it spins fast and
// fading with the spin; one tap spins it up again, a second does nothing.
TEST(CampaignValve, SpinsInPlaceItsHissFollowsTheSpinAndATapSpinsItOnce) {
  test_support::TempDir data("shardline-campaign-tb");
  app::Harness harness(headless("Level11", data, false));
  harness.setup();
  for (int i = 0; i < 30; ++i) harness.step();
  platform::SceneObject* wheel = harness.engine().find("Wheel");
  ASSERT_NE(wheel, nullptr);
  auto* body = wheel->getComponent<platform::Rigidbody>();
  auto* hiss = wheel->getComponent<platform::AudioSource>();
  auto* spin = wheel->getComponent<NonGravity>();
  ASSERT_TRUE(body && hiss && spin);
  const glm::vec3 where = wheel->transform().position();
  EXPECT_GT(body->angularVelocity().y, 2.0f);
  EXPECT_FLOAT_EQ(hiss->volume(), 1.0f);
  while (body->angularVelocity().y >= 1.5f && !harness.finished()) harness.step();
  harness.step();
  const float slow = body->angularVelocity().y;
  EXPECT_NEAR(hiss->volume(), slow * 0.5f, 0.05f);
  EXPECT_NEAR(glm::length(wheel->transform().position() - where), 0.0f, 1e-3f);
  spin->Doing();
  harness.step();
  EXPECT_GT(body->angularVelocity().y, slow + 6.0f);
  const float fast = body->angularVelocity().y;
  spin->Doing();
  harness.step();
  EXPECT_LE(body->angularVelocity().y, fast);
}

}  // namespace
