// Tap shooting: the finger-count gate, shots through the newest touch, the blast pool and the
// time cost by target.

#include <gtest/gtest.h>

#include "RunScene.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "run/Explosion.h"
#include "run/MultitouchComponent.h"
#include "run/TouchGate.h"

namespace {

TEST(TouchGate, FiresOnlyWhenTheFingerCountRises) {
  struct Step {
    int touches;
    int fire;  // index of the touch fired through, -1 none
  };
  const std::vector<Step> steps = {
      {0, -1}, {2, 1},   // two fingers in one step: one shot, through the later touch
      {2, -1},           // held: nothing
      {1, -1}, {2, 1},   // lift the second, tap again: fires again
      {3, 2},  {0, -1},  // all lifted
      {1, 0},
  };
  int save = 0;
  for (std::size_t i = 0; i < steps.size(); ++i)
    EXPECT_EQ(TouchGate::newestTouch(save, steps[i].touches), steps[i].fire) << "step " << i;
}

struct ShootingScene : RunScene {
  platform::Input* input = nullptr;
  platform::SceneObject* blast = nullptr;

  ShootingScene() {
    platform::PhysicsWorld::of(engine);
    input = &engine.addModule<platform::Input>();
    camera->transform().setPosition({0, 0, 0});
    // A pool of one blast object.
    blast = &engine.createObject("Blast");
    blast->addComponent<Explosion>();
    shooter->Explosions = {platform::Ref<platform::SceneObject>(blast)};
  }

  // A knock-away target at a pixel's ray, 10 units ahead.
  platform::SceneObject& target(const std::string& name, const std::string& tag, glm::vec2 pixel) {
    platform::SceneObject& o = engine.createObject(name);
    o.setTag(tag);
    const platform::Ray ray = camera->getComponent<platform::Camera>()->screenPointToRay(pixel);
    o.transform().setPosition(ray.origin + ray.direction * 10.0f);
    o.addComponent<platform::BoxCollider>().setSize({1, 1, 1});
    return o;
  }

  void touch(int finger, platform::TouchPhase phase, glm::vec2 pixel) {
    input->feed({0.0, finger, phase, pixel});
  }
};

TEST(Shooting, TwoFingersInOneStepFireOnceThroughTheLaterTouch) {
  ShootingScene s;
  BaseSystem& run = s.start(60);
  const glm::vec2 left(300, 360), right(980, 360);
  platform::SceneObject& a = s.target("A", "ShotOther", left);
  platform::SceneObject& b = s.target("B", "ShotOther", right);
  const int t0 = run._Time;
  s.touch(0, platform::TouchPhase::Began, left);
  s.touch(1, platform::TouchPhase::Began, right);
  s.frames(3);
  Explosion& blast = *s.blast->getComponent<Explosion>();
  EXPECT_EQ(blast.Touched.get(), &b);
  EXPECT_EQ(run._Time, t0 - run.Del_Objects);
  EXPECT_EQ(blast.mode, 2);

  // Lift the second and tap again through the first finger's spot: a second shot, the same
  // pooled object (a pool of one is reused for every shot).
  s.touch(1, platform::TouchPhase::Ended, right);
  s.frames(2);
  s.touch(1, platform::TouchPhase::Began, left);
  s.frames(3);
  EXPECT_EQ(blast.Touched.get(), &a);
  EXPECT_EQ(s.shooter->Count_of_explosion, 0);
  EXPECT_EQ(s.shooter->FutureExplosion.get(), s.blast);
  EXPECT_EQ(run._Time, t0 - 2 * run.Del_Objects);
  EXPECT_TRUE(s.shooter->AccessToTouch);
}

TEST(Shooting, ATapOnNothingStillCountsTheFingers) {
  ShootingScene s;
  s.start(60);
  s.touch(0, platform::TouchPhase::Began, {640, 360});
  s.frames(3);
  EXPECT_EQ(s.shooter->SaveTouch, 1);
  EXPECT_EQ(s.blast->getComponent<Explosion>()->Touched.get(), nullptr);
}

TEST(Shooting, AGlassShotNeverUsesTheBlastPool) {
  ShootingScene s;
  // A pool of two, so a pooled blast would move the position to 1.
  platform::SceneObject& second = s.engine.createObject("Blast 2");
  second.addComponent<Explosion>();
  s.shooter->Explosions.push_back(platform::Ref<platform::SceneObject>(&second));
  s.blast->transform().setPosition({0, -50, 0});
  second.transform().setPosition({0, -60, 0});
  BaseSystem& run = s.start(60);
  const glm::vec2 spot(640, 360);
  platform::SceneObject& glass = s.target("Glass", "ShotPyramide", spot);
  CrashFull& target = glass.addComponent<CrashFull>();
  target.Is_pyramide = true;
  s.frame();
  const int t0 = run._Time;
  s.touch(0, platform::TouchPhase::Began, spot);
  s.frames(3);
  // The shot went home: the target broke and added its time (its object is gone by now).
  EXPECT_EQ(run._Time, t0 + run.Add_pyramide);
  EXPECT_EQ(s.shooter->Count_of_explosion, 0);
  EXPECT_EQ(s.shooter->FutureExplosion.get(), nullptr);
  for (platform::SceneObject* pooled : {s.blast, &second}) {
    EXPECT_EQ(pooled->getComponent<Explosion>()->Touched.get(), nullptr) << pooled->name();
    EXPECT_EQ(pooled->getComponent<Explosion>()->mode, 0) << pooled->name();
  }
  EXPECT_EQ(s.blast->transform().position(), glm::vec3(0, -50, 0));
  EXPECT_EQ(second.transform().position(), glm::vec3(0, -60, 0));
  EXPECT_TRUE(s.shooter->AccessToTouch);
}

TEST(Shooting, CostByTarget) {
  struct Case {
    const char* tag;
    int cost;  // with Del_Objects = 2
  };
  for (const Case c : {Case{"ShotOther", 2}, Case{"ShotPendulumn", 1}, Case{"ShotPendulumnZ", 1},
                       Case{"ShotPod", 1}, Case{"OnlyShot", 0}}) {
    ShootingScene s;
    BaseSystem& run = s.start(60);
    platform::SceneObject& o = s.obstacle(c.tag);
    const int t0 = run._Time;
    s.shooter->CreateExplosion(o);
    EXPECT_EQ(run._Time, t0 - c.cost) << c.tag;
  }
}

struct TapCounter : platform::Behaviour {
  int taps = 0;
  void onTapped() override { ++taps; }
};

TEST(TapRelay, EveryNewFingerTapsWhatItHits) {
  ShootingScene s;
  MultitouchComponent& relay = s.camera->addComponent<MultitouchComponent>();
  EXPECT_FLOAT_EQ(relay.ShotDistance, 900);
  s.start(60);
  const glm::vec2 spot(640, 360);
  platform::SceneObject& prop = s.target("Prop", "Untagged", spot);
  prop.setLayer(2);  // out of the engine's own taps: only the relay reaches it
  TapCounter& counter = prop.addComponent<TapCounter>();
  s.touch(0, platform::TouchPhase::Began, spot);
  s.frames(3);
  EXPECT_EQ(counter.taps, 1);
  s.touch(1, platform::TouchPhase::Began, spot);  // a second finger while the first is held
  s.frames(3);
  EXPECT_EQ(counter.taps, 2);
  s.touch(0, platform::TouchPhase::Ended, spot);
  s.touch(1, platform::TouchPhase::Ended, spot);
  s.frames(3);
  s.touch(0, platform::TouchPhase::Began, spot);
  s.touch(1, platform::TouchPhase::Began, spot);  // two at once: one tap
  s.frames(3);
  EXPECT_EQ(counter.taps, 3);
  EXPECT_EQ(relay.SaveTouch, 2);
}

}  // namespace
