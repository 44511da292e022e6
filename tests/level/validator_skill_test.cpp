// The autoplay player's skill and the report's "run" section the level validator reads: a weaker
// player is the same for the same seed; on the same level a lower skill never does better than a
// higher one over a few seeds; and the "run" section says what the run controller says.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "app/Harness.h"
#include "app/HarnessOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "run/BaseSystem.h"
#include "support/ShippedScene.h"
#include "support/TempDir.h"

namespace {

struct Played {
  nlohmann::json run;
  int stars = 0;
  bool finished = false;
};

Played play(const std::string& scene, double skill, std::uint64_t seed) {
  test_support::TempDir data("shardline-skill");
  app::HarnessOptions o = test_support::shippedScene(scene, data.path());
  o.autoplay = true;
  o.autoplaySkill = skill;
  o.seed = seed;
  app::Harness harness(o);
  harness.setup();
  while (!harness.finished()) harness.step();
  Played p;
  p.run = harness.report()["run"];
  if (auto* camera = harness.engine().find("Main Camera")) {
    if (auto* run = camera->getComponent<BaseSystem>()) {
      p.stars = run->stars;
      p.finished = run->finished;
    }
  }
  return p;
}

// What a run scores: its stars, and within them the share of the budget or reserve left; a run
// that did not finish scores below every finished one.
double score(const nlohmann::json& run) {
  if (!run.is_object() || !run.value("finished", false)) return -1;
  return run.value("stars", 0) + std::min(1.0, run.value("shareLeft", 0.0)) / 2;
}

struct OrderCase {
  const char* scene;
  // Enough seeds that one unlucky run does not decide the order. A reserve level is decided by a
  // contact or two, so it needs more: the browser build's maths rounds a little differently and
  // plays other runs from the same seeds.
  int seeds;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.scene << " over " << c.seeds << " seeds";
}

class SkillOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SkillOrder, ALowerSkillNeverScoresBetterOverSeeds) {
  const OrderCase& c = GetParam();
  const double skills[] = {1.0, 0.7, 0.4};
  double mean[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    for (int seed = 1; seed <= c.seeds; ++seed)
      mean[k] += score(play(c.scene, skills[k], static_cast<std::uint64_t>(seed)).run);
    mean[k] /= c.seeds;
  }
  EXPECT_GE(mean[0], mean[1]) << "skill 1 against 0.7";
  EXPECT_GE(mean[1], mean[2]) << "skill 0.7 against 0.4";
  // The skills are apart, not the same player.
  EXPECT_GT(mean[0], mean[2]);
}

INSTANTIATE_TEST_SUITE_P(Levels, SkillOrder,
                         ::testing::Values(OrderCase{"Level1", 6}, OrderCase{"Level2", 6},
                                           OrderCase{"Level3", 24}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(AutoplaySkill, AWeakerPlayerIsTheSameForTheSameSeed) {
  const Played weak = play("Level1", 0.4, 3), again = play("Level1", 0.4, 3);
  ASSERT_TRUE(weak.run.is_object());
  EXPECT_EQ(weak.run, again.run);
}

TEST(RunReport, SaysWhatTheRunControllerSays) {
  const Played p = play("Level1", 1.0, 1);
  ASSERT_TRUE(p.run.is_object());
  EXPECT_EQ(p.run["kind"], "time");
  EXPECT_EQ(p.run["finished"].get<bool>(), p.finished);
  EXPECT_EQ(p.run["stars"].get<int>(), p.stars);
  EXPECT_GT(p.run["glassTotal"].get<int>(), 0);
  EXPECT_LE(p.run["glassBroken"].get<int>(), p.run["glassTotal"].get<int>());
  EXPECT_GT(p.run["endedAt"].get<double>(), 0);
}

}  // namespace
