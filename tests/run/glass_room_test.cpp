// End to end on a scene file: a finger on a glass target breaks it through the shooter, puts a
// shard set in its place and adds time; a finger on a knock-away box throws it and costs time.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/content/ContentLibrary.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/StandardModules.h"
#include "run/BaseSystem.h"
#include "run/CollisionFullCrash.h"
#include "run/Explosion.h"
#include "run/ShotCentre.h"
#include "support/QuietOptions.h"
#include "toolkit/ads/AdsModule.h"

namespace {

struct GlassRoom : ::testing::Test {
  std::filesystem::path root = std::filesystem::path(SHARDLINE_TEST_DIR) / "run" / "fixtures";
  platform::Engine engine{options()};
  platform::ContentLibrary library{root};
  platform::Input* input = nullptr;

  platform::EngineOptions options() const {
    return test_support::quietOptions({.contentRoot = root});
  }

  void SetUp() override {
    // The engine's standard set of modules, headless, as an unattended run has them.
    platform::ModuleOptions modules;
    modules.houseAdsCloseAfterSeconds = 3.0f;
    platform::installStandardModules(engine, modules);
    input = engine.module<platform::Input>();
    library.install(engine);
    engine.openScene("GlassRoom");
    frames(2);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }

  glm::vec2 pixelOf(const std::string& name) {
    platform::Camera* camera = engine.find("Main Camera")->getComponent<platform::Camera>();
    const glm::vec3 p = camera->worldToScreenPoint(engine.find(name)->transform().position());
    return {p.x, p.y};
  }

  void tap(glm::vec2 pixel) {
    input->feed({0.0, 0, platform::TouchPhase::Began, pixel});
    frames(2);
    input->feed({0.0, 0, platform::TouchPhase::Ended, pixel});
    frames(2);
  }

  void TearDown() override {
    for (const platform::Log::Line& line : engine.log().lines())
      EXPECT_EQ(line.level, platform::Log::Level::Info) << line.text;
  }

  BaseSystem& run() { return *engine.find("Main Camera")->getComponent<BaseSystem>(); }
};

TEST_F(GlassRoom, ATapOnGlassBreaksItIntoShardsAndAddsTime) {
  auto* body = engine.find("Glass")->getComponent<CollisionFullCrash>();
  EXPECT_EQ(body->pyramideIndex.get(), engine.find("Main Camera")->getComponent<ShotCentre>());
  const int before = run()._Time;
  tap(pixelOf("Glass") + glm::vec2(0, 20));
  EXPECT_EQ(run()._Time, before + 3);
  EXPECT_EQ(engine.find("Glass"), nullptr);  // destroyed a physics step after the break
  platform::SceneObject* set = engine.find("Shard set 1");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->transform().parent(), &engine.find("Pyramides")->transform());
  EXPECT_EQ(engine.find("Main Camera")->getComponent<ShotCentre>()->pyramide_index, 1);
  EXPECT_EQ(engine.find("Glass blast")->getComponent<Explosion>()->mode, 1);
  // The fresh shards are free bodies, scattered by the glass blast.
  frames(10);
  auto* piece = set->transform().child(0)->object().getComponent<platform::Rigidbody>();
  EXPECT_FALSE(piece->isKinematic());
  EXPECT_GT(glm::length(piece->velocity()), 0.1f);
}

TEST_F(GlassRoom, ATapOnAKnockAwayBoxThrowsItForwardAndCostsTime) {
  const int before = run()._Time;
  tap(pixelOf("Box"));
  EXPECT_EQ(run()._Time, before - 2);
  auto* box = engine.find("Box")->getComponent<platform::Rigidbody>();
  EXPECT_GT(box->velocity().z, 5.0f);
  // The first shot uses the second pooled blast.
  ShotCentre& shooter = *engine.find("Main Camera")->getComponent<ShotCentre>();
  EXPECT_EQ(shooter.Count_of_explosion, 1);
  EXPECT_EQ(shooter.FutureExplosion.get(), engine.find("Blast 1"));
}

TEST_F(GlassRoom, GlassThatGetsThroughIsNoObstacleAndTheListenerHidesIt) {
  platform::SceneObject* holder = engine.find("Glass holder");
  frames(60 * 5);  // the camera, and the listener behind it, pass the glass
  EXPECT_GT(engine.find("Main Camera")->transform().position().z, 10.5f);
  EXPECT_FALSE(run().TimeCollision);
  EXPECT_FALSE(holder->activeSelf());
}

int linesWith(const platform::Log& log, const std::string& text) {
  int n = 0;
  for (const platform::Log::Line& line : log.lines()) n += line.text == text ? 1 : 0;
  return n;
}

TEST_F(GlassRoom, TimeUpOffersAnInterstitial) {
  engine.createObject("Ads").addComponent<AdsModule>();
  run()._Time = 1;
  frames(60 * 2);
  EXPECT_EQ(run().time_up, 2);
  frames(60);
  EXPECT_EQ(linesWith(engine.log(), "Ads: Before show"), 1);
}

TEST_F(GlassRoom, ALethalHitOffersTheInterstitialAgainAtTheNextTick) {
  engine.createObject("Ads").addComponent<AdsModule>();
  run()._Time = run().Delete_collision;
  platform::SceneObject& wall = engine.createObject("Wall");
  wall.setTag("ShotOther");
  run().obstacleEntered(wall);
  frames(60 * 2);
  EXPECT_EQ(linesWith(engine.log(), "Ads: Before show"), 2);
}

}  // namespace
