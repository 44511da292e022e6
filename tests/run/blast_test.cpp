// Blasts and props on real bodies: the glass blast's reach, the knock-away throw, force factors,
// the one-shot prop, obstacle contact through the camera's trigger, gravity presets and sounds.

#include <gtest/gtest.h>

#include "RunScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "run/AudioSourceActivator.h"
#include "run/Crash.h"
#include "run/CrashBox.h"
#include "run/Explosion.h"
#include "run/ForceExplosion.h"
#include "run/PhysicsSetup.h"
#include "run/PlatformControl.h"
#include "run/SoundCollision.h"

namespace {

struct BodyScene : RunScene {
  // The engine lives in the base class, which is constructed before this member, so the reference
  // can be bound here.
  platform::PhysicsWorld& world = platform::PhysicsWorld::of(engine);

  // Without gravity a body moves only by what the test or a blast gives it, which lets untouched
  // bodies be compared with exact zero.
  BodyScene() { world.setGravity({0, 0, 0}); }

  platform::Rigidbody& body(const std::string& name, glm::vec3 at) {
    platform::SceneObject& o = engine.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<platform::BoxCollider>().setSize({1, 1, 1});
    return o.addComponent<platform::Rigidbody>();
  }

  // The target's tag selects the kind of blast: "ShotPyramide" leads to mode 1, "ShotOther" to
  // mode 2. The target has no collider or body, so it is not among the things pushed. The caller
  // still has to run a frame and call inStart.
  Explosion& blastAt(glm::vec3 at, const std::string& targetTag) {
    platform::SceneObject& o = engine.createObject("Blast");
    o.transform().setPosition(at);
    Explosion& blast = o.addComponent<Explosion>();
    blast.ExplosionForce = 10;
    blast.Multi_radius = 1;
    platform::SceneObject& target = engine.createObject("Target");
    target.setTag(targetTag);
    blast.Touched = target;
    return blast;
  }
};

TEST(Blast, GlassBlastReachesThreeTimesItsRadius) {
  BodyScene s;
  // With Multi_radius 1 the reach is 3. This unit box spans x 1.5 to 2.5 and is inside it; the far
  // one begins at 4.5 and is outside.
  platform::Rigidbody& near = s.body("Near", {2, 0, 0});
  platform::Rigidbody& far = s.body("Far", {5, 0, 0});
  Explosion& blast = s.blastAt({0, 0, 0}, "ShotPyramide");
  s.frame();
  blast.inStart(1);
  s.frames(3);
  EXPECT_EQ(blast.mode, 1);
  EXPECT_GT(near.velocity().x, 0.1f);
  EXPECT_EQ(far.velocity(), glm::vec3(0));
  // Spin is checked as well, since an off-centre push could turn a body.
  EXPECT_EQ(far.angularVelocity(), glm::vec3(0));
}

TEST(Blast, KnockAwayThrowsForwardAndFactorsCompound) {
  BodyScene s;
  platform::Rigidbody& box = s.body("Box", {0, 0, 0});
  box.object().getComponent<platform::BoxCollider>()->setSize({6, 6, 6});  // still in reach
  Explosion& blast = s.blastAt({0, 0, 0}, "ShotOther");
  s.frame();
  box.setVelocity({-20, 0, 0});  // sideways, so the push (away from the centre) has no z part
  blast.inStart(2);
  s.frames(2);
  EXPECT_EQ(blast.mode, 2);
  // Slowed to 0.17, pushed up and away, then thrown forward by 5.7 to 10.7.
  EXPECT_GE(box.velocity().z, 5.7f - 1e-3f);
  // The box starts with no z speed and the push adds none, so z holds the forward throw alone and
  // can be bounded on both sides.
  EXPECT_LE(box.velocity().z, 10.7f + 1e-3f);
  EXPECT_GT(box.velocity().y, 0);
  // Slowing alone would leave -20 x 0.17 = -3.4. The box has drifted to negative x by then, so the
  // push away from the centre must take it below that.
  EXPECT_LT(box.velocity().x, -20 * 0.17f);
  // ExplosionForce 10 times the factor 2 passed to inStart.
  EXPECT_FLOAT_EQ(blast.lastForce, 20);
  // Reused, the blast keeps the product of its factors: 10 x 2 x 2.
  blast.inStart(2);
  s.frames(2);
  EXPECT_FLOAT_EQ(blast.lastForce, 40);
  // The product is written back to the field, so a blast that is reused without resetting
  // ExplosionForce grows stronger with every factor above 1.
  EXPECT_FLOAT_EQ(blast.ExplosionForce, 40);
}

// A "ShotPod" target does not choose a mode of its own: the blast keeps the one left by its
// previous target, here mode 2. The order of the two inStart calls is therefore what this test is
// about.
TEST(Blast, APooledBlastThatLastServedAKnockAwayTargetGivesAPodTheKnockAwayPush) {
  BodyScene s;
  platform::Rigidbody& near = s.body("Near", {0, 0, 0.5f});
  // Large enough to stay within the 0.1 reach after the first throw has moved it on.
  near.object().getComponent<platform::BoxCollider>()->setSize({3, 3, 3});
  // Its near face at z 4.5 is beyond even the glass blast's reach of 3, so it must stay still in
  // either mode.
  platform::Rigidbody& far = s.body("Far", {0, 0, 5});
  Explosion& blast = s.blastAt({0, 0, 0}, "ShotOther");
  platform::SceneObject& pod = s.engine.createObject("Pod");
  pod.setTag("ShotPod");
  // The pod is 50 units up while the blast stays at the origin, so the push on the near body shows
  // that the blast acts from its own position, not from its target's.
  pod.transform().setPosition({0, 50, 0});
  PlatformControl& control = pod.addComponent<PlatformControl>();
  control.MainObject = pod.transform();
  control.speedOfPods = 0.25f;
  control.clip_PodsBack.setKeys({{0, 0.1f, 0, 0}, {1, 0.1f, 0, 0}});
  pod.addComponent<SoundCollision>().ForPods = control;
  s.frame();
  blast.inStart(1);  // the knock-away target first
  s.frames(2);
  // An assertion that stops the test, because the rest means nothing unless mode 2 is already set.
  ASSERT_EQ(blast.mode, 2);
  // Clears the first blast's effect on speed, so the later checks measure the second one alone.
  // Positions are not restored, hence the large near box.
  for (platform::Rigidbody* b : {&near, &far}) {
    b->setVelocity({0, 0, 0});
    b->setAngularVelocity({0, 0, 0});
  }

  blast.Touched = pod;
  blast.inStart(1);
  // Checked before another frame runs: the tag changes within inStart itself.
  EXPECT_EQ(pod.tag(), "OnlyShot");  // the pod's return started as well
  s.frames(2);
  EXPECT_EQ(blast.mode, 2);
  // Only a lower bound here: the body's centre lies ahead of the blast in z, so the push adds to
  // the forward throw.
  EXPECT_GE(near.velocity().z, 5.7f - 1e-3f);
  EXPECT_GT(near.velocity().y, 0);
  EXPECT_EQ(far.velocity(), glm::vec3(0));
  EXPECT_EQ(far.angularVelocity(), glm::vec3(0));
}

TEST(Blast, ForceExplosionGoesOffOnce) {
  BodyScene s;
  platform::Rigidbody& prop = s.body("Prop", {0, 0, 0});
  // Forces do not move a kinematic body, so the tap has to release the prop before a blast can
  // throw it.
  prop.setKinematic(true);
  ForceExplosion& force = prop.object().addComponent<ForceExplosion>();
  platform::SceneObject& effector = s.engine.createObject("Effector");
  platform::SceneObject& blast = s.engine.createObject("Prop blast");
  blast.setActive(false);
  force.Effector = effector;
  force.Explosion = blast;
  s.frame();
  force.onTapped();
  EXPECT_TRUE(force.Stop);
  EXPECT_FALSE(effector.activeSelf());
  EXPECT_TRUE(blast.activeSelf());
  EXPECT_FALSE(prop.isKinematic());
  // Switched back on by hand as a probe: a second tap that ran the work again would switch it off.
  effector.setActive(true);
  force.onTapped();
  EXPECT_TRUE(effector.activeSelf());
}

TEST(Blast, FlyingIntoAnObstacleCostsTime) {
  BodyScene s;
  s.camera->transform().setPosition({0, 0, 0});
  // A trigger reports the contact without blocking, so the camera can fly on through the wall.
  s.camera->addComponent<platform::BoxCollider>().setTrigger(true);
  s.camera->addComponent<platform::Rigidbody>().setKinematic(true);
  platform::SceneObject& wall = s.engine.createObject("Wall");
  wall.setTag("ShotOther");
  wall.transform().setPosition({0, 0, 6});
  wall.addComponent<platform::BoxCollider>().setSize({4, 4, 1});
  BaseSystem& run = s.start(60, {0.4f}, 1000);
  // Read after start() has run its first frame, so the comparison begins from the budget as it
  // stands then.
  const int t0 = run._Time;
  s.seconds(1.5);
  // The wall spans z 5.5 to 6.5, so beyond 7 the camera's position has passed it.
  EXPECT_GT(s.camera->transform().position().z, 7);
  EXPECT_TRUE(run.TimeCollision);
  // One second of countdown plus a single penalty of 5: from 60 that leaves 54. The penalty is not
  // repeated for each frame spent inside the wall.
  EXPECT_EQ(run._Time, t0 - 1 - run.Delete_collision);
}

TEST(PhysicsSetup, LaterFlagsOverrideEarlierOnes) {
  struct Case {
    bool flags[4];
    glm::vec3 gravity;
  };
  // Flags are in the order True, False, Anti, Default, and the last one set wins: the fourth row
  // has True, Anti and Default and ends with the custom vector.
  const Case cases[] = {
      {{true, false, false, false}, {0, -9.81f, 0}},  {{true, true, false, false}, {0, 0, 0}},
      {{true, true, true, false}, {0, 9.81f, 0}},     {{true, false, true, true}, {1, 2, 3}},
      {{false, false, false, false}, {0, -9.81f, 0}},  // the world's own default
  };
  // Each case needs a fresh engine, or gravity left by the previous row would hide what the row
  // without flags does.
  for (const Case& c : cases) {
    RunScene s;
    platform::SceneObject& o = s.engine.createObject("Setup");
    // Kept inactive while the component is added, so that it does not act on flags that are not
    // set yet.
    o.setActive(false);
    PhysicsSetup& setup = o.addComponent<PhysicsSetup>();
    setup.GravityTrue = c.flags[0];
    setup.GravityFalse = c.flags[1];
    setup.GravityAnti = c.flags[2];
    setup.GravityDefault = c.flags[3];
    setup.GravityDefaultX = 1;
    setup.GravityDefaultY = 2;
    setup.GravityDefaultZ = 3;
    o.setActive(true);  // created now, with its flags set
    EXPECT_EQ(platform::PhysicsWorld::of(s.engine).gravity(), c.gravity);
  }
}

struct SoundScene : RunScene {
  SoundScene() { engine.addModule<platform::AudioSystem>(platform::AudioDeviceMode::Headless); }
  // 8000 samples at 8000 per second last one second, so the clip cannot have run out when
  // isPlaying is checked.
  static std::shared_ptr<const platform::AudioClip> clip() {
    return std::make_shared<const platform::AudioClip>("c", 8000, 1,
                                                       std::vector<std::int16_t>(8000));
  }
};

TEST(Crash, BreakSoundByGravity) {
  struct Case {
    float gravityY;
    bool sounds;
  };
  // Silence belongs to the values 1 and -1, not to a sign or a range: 0.5 and 3, on either side of
  // 1, both sound.
  for (const Case c : {Case{-9.81f, true}, Case{0, true}, Case{1, false}, Case{-1, false},
                       Case{0.5f, true}, Case{3, true}}) {
    for (const bool tapBox : {false, true}) {  // Crash, then CrashBox
      SoundScene s;
      platform::PhysicsWorld::of(s.engine).setGravity({0, c.gravityY, 0});
      platform::SceneObject& box = s.engine.createObject("Box");
      platform::AudioSource& source = box.addComponent<platform::AudioSource>();
      if (tapBox) {
        CrashBox& crashBox = box.addComponent<CrashBox>();
        // Both lists are filled, so silence can only come from the gravity rule and not from an
        // empty list.
        crashBox.AudioSound = {SoundScene::clip()};
        crashBox.AudioSoundNoGravity = {SoundScene::clip()};
        s.frame();
        crashBox.DoingAll();
        EXPECT_FALSE(crashBox.LoopNon);
      } else {
        Crash& crash = box.addComponent<Crash>();
        crash.AudioSound = {SoundScene::clip()};
        crash.AudioSoundNoGravity = {SoundScene::clip()};
        s.frame();
        crash.Doing();
      }
      EXPECT_EQ(source.isPlaying(), c.sounds)
          << (tapBox ? "CrashBox" : "Crash") << " gravity " << c.gravityY;
    }
  }
}

TEST(AudioSourceActivator, FollowsItsSetting) {
  struct Case {
    int stored;  // -1: never written
    bool simple;
    bool enabledAfter;
    bool pausedAfter;
  };
  // Without the stored 1, a plain activator disables the source, while a simple one leaves it
  // enabled but paused.
  for (const Case c :
       {Case{-1, false, false, false}, Case{1, false, true, false}, Case{0, false, false, false},
        Case{-1, true, true, true}, Case{1, true, true, false}}) {
    SoundScene s;
    // For -1 the key stays unwritten, so the activator meets a missing setting and not a stored
    // number.
    if (c.stored >= 0) s.settings().setInt("Music", c.stored);
    platform::SceneObject& o = s.engine.createObject("Music source");
    platform::AudioSource& source = o.addComponent<platform::AudioSource>();
    source.clip = SoundScene::clip();
    source.setLoop(true);
    AudioSourceActivator& activator = o.addComponent<AudioSourceActivator>();
    activator.checkKey = "Music";
    activator.simpleActivity = c.simple;
    s.frame();
    EXPECT_EQ(source.enabled(), c.enabledAfter) << c.stored << " " << c.simple;
    EXPECT_EQ(source.isPaused(), c.pausedAfter) << c.stored << " " << c.simple;
    // A missing key and a stored 0 both leave state false.
    EXPECT_EQ(activator.state, c.stored == 1);
  }
}

}  // namespace
