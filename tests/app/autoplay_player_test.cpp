// The autoplay player's judgement of an obstacle: at skill 1 it shoots a crate that will meet the
// camera and leaves alone one that stands beside the flight or moves out of it, and it flies into
// one whose shot costs more than the hit. A crate switched on after the player started (as a
// streamed room's are) is seen all the same: the player's list follows the scene's events.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AutoplayPlayer.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/StandardModules.h"
#include "run/BaseSystem.h"
#include "support/QuietOptions.h"

namespace {

struct Case {
  const char* name;
  glm::vec3 crate;     // where it stands at the start (the camera flies from z 0 at 15 units/s)
  glm::vec3 velocity;  // and how it moves
  int shotCost;        // Del_Objects; a hit costs 5
  bool shot, hit;
  bool streamed = false;  // switched off until half a second into the flight
};

class AutoplayJudgement : public ::testing::TestWithParam<Case> {};

TEST_P(AutoplayJudgement, ShootsOnlyWhatWouldHitAndCostsLessThanTheHit) {
  const Case& c = GetParam();
  const std::filesystem::path root = std::filesystem::path(SHARDLINE_TEST_DIR) / "app" / "fixtures";
  platform::Engine engine{test_support::quietOptions({.contentRoot = root})};
  platform::ContentLibrary library{root};
  platform::installStandardModules(engine, {});
  auto& player = engine.addModule<app::AutoplayPlayer>();
  library.install(engine);
  engine.openScene("CrateLane");
  platform::SceneObject* crate = engine.find("Crate");
  ASSERT_NE(crate, nullptr);
  crate->transform().setPosition(c.crate);
  auto* body = crate->getComponent<platform::Rigidbody>();
  body->setVelocity(c.velocity);
  auto& run = *engine.find("Main Camera")->getComponent<BaseSystem>();
  run.Del_Objects = c.shotCost;
  if (c.streamed) crate->setActive(false);

  bool shot = false, hit = false;
  for (int frame = 0; frame < 3 * 60; ++frame) {
    if (c.streamed && frame == 30) crate->setActive(true);
    engine.frame(1.0 / 60);
    // Only a blast changes the crate's course (no gravity, nothing else in the lane).
    shot = shot || glm::length(body->velocity() - c.velocity) > 0.5f;
    hit = hit || run.TimeCollision;
  }
  EXPECT_EQ(shot, c.shot);
  EXPECT_EQ(hit, c.hit);
  EXPECT_EQ(player.costlyTaps() > 0, c.shot);
  EXPECT_EQ(player.hastyTaps(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Crates, AutoplayJudgement,
    ::testing::Values(Case{"InTheWay", {0, 0, 30}, {0, 0, 0}, 1, true, false},
                      Case{"BesideTheFlight", {2.5f, 0, 30}, {0, 0, 0}, 1, false, false},
                      Case{"CrossingIntoTheFlight", {-6, 0, 30}, {3, 0, 0}, 1, true, false},
                      Case{"MovingOutOfTheFlight", {0, 0, 30}, {3, 0, 0}, 1, false, false},
                      Case{"ShotDearerThanTheHit", {0, 0, 30}, {0, 0, 0}, 9, false, true},
                      Case{"StreamedIn", {0, 0, 30}, {0, 0, 0}, 1, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
