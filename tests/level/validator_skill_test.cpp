// The weaker autoplay player and the report's "run" section the level validator reads: a weaker
// player is the same for the same seed and does worse than the best one, and the "run" section
// says what the run controller says.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/Harness.h"
#include "app/HarnessOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "run/BaseSystem.h"
#include "support/TempDir.h"

namespace {

struct Played {
  nlohmann::json run;
  int stars = 0;
  bool finished = false;
};

Played play(double skill, std::uint64_t seed) {
  test_support::TempDir data("shardline-skill");
  app::HarnessOptions o;
  o.headless = true;
  o.scene = "Level1";
  o.dataDir = data.path().string();
  o.contentDir = SHARDLINE_CONTENT_DIR;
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

TEST(AutoplaySkill, AWeakerPlayerIsTheSameForTheSameSeedAndDoesWorse) {
  const Played best = play(1.0, 3), weak = play(0.4, 3), again = play(0.4, 3);
  EXPECT_EQ(weak.run, again.run);
  ASSERT_TRUE(best.run.is_object());
  ASSERT_TRUE(weak.run.is_object());
  EXPECT_LT(weak.run["glassBroken"].get<int>(), best.run["glassBroken"].get<int>());
  EXPECT_LT(weak.stars, best.stars);
}

TEST(RunReport, SaysWhatTheRunControllerSays) {
  const Played p = play(1.0, 1);
  ASSERT_TRUE(p.run.is_object());
  EXPECT_EQ(p.run["kind"], "time");
  EXPECT_EQ(p.run["finished"].get<bool>(), p.finished);
  EXPECT_EQ(p.run["stars"].get<int>(), p.stars);
  EXPECT_GT(p.run["glassTotal"].get<int>(), 0);
  EXPECT_LE(p.run["glassBroken"].get<int>(), p.run["glassTotal"].get<int>());
  EXPECT_GT(p.run["endedAt"].get<double>(), 0);
}

}  // namespace
