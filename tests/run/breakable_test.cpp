// Breakable targets: glass breaks once, adds time only when shot, shard sets wrap, the listener
// hides a target that got through.

#include <gtest/gtest.h>

#include "RunScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "run/AudioCentre.h"
#include "run/CollisionFullCrash.h"
#include "run/Crash.h"
#include "run/CrashBox.h"
#include "run/Explosion.h"
#include "run/ResetPyramide.h"

namespace {

// Glass targets, boxes and shard sets are broken here by calling their entry points directly or
// through the shooter, or by letting a body fall, and the tests read back flags, the clock and the
// scene tree. The fixture builds a target as holder, target and body, plus a row of switched-off
// shard sets that stand apart from it. Most tests start the run and advance a frame before the
// first break, so that components have found one another. The position in the shard sets lives on
// the shooter and is shared between targets, so the order of shots decides which set is used.
struct GlassScene : RunScene {
  // A glass target with `sets` shard sets, each an inactive object with ResetPyramide.
  CrashFull& glass(const std::string& name, int sets) {
    // The target gets a holder of its own because a glass that got through is hidden by switching
    // off the target's parent, not the target.
    platform::SceneObject& holder = engine.createObject(name + " holder");
    platform::SceneObject& o = engine.createObject(name, &holder.transform());
    o.setTag("ShotPyramide");
    CrashFull& target = o.addComponent<CrashFull>();
    platform::SceneObject& body = engine.createObject(name + " body", &o.transform());
    target.FullObject = body;
    for (int i = 0; i < sets; ++i) {
      platform::SceneObject& set = engine.createObject(name + " set " + std::to_string(i));
      set.addComponent<ResetPyramide>();
      // Switched off at first, so activeSelf() turning true later tells which set a break has
      // chosen. The set is no child of the target and therefore outlives it.
      set.setActive(false);
      target.ShardSets.push_back(platform::Ref<platform::SceneObject>(&set));
    }
    return target;
  }
};

TEST(Breakable, GlassBreakAddsTimeACollisionBreakDoesNot) {
  GlassScene s;
  BaseSystem& run = s.start(60);
  CrashFull& shot = s.glass("Shot", 2);
  CrashFull& hit = s.glass("Hit", 2);
  CollisionFullCrash& body = hit.FullObject->addComponent<CollisionFullCrash>();
  body.TransEvents = hit;
  body.minForce = 3;
  s.frame();
  EXPECT_EQ(body.pyramideIndex.get(), s.shooter);

  // No frame runs between this reading and the two checks after the shots, so the countdown cannot
  // blur the amount added.
  const int t0 = run._Time;
  s.shooter->CreateExplosion(shot.object());
  EXPECT_EQ(run._Time, t0 + run.Add_pyramide);
  s.shooter->CreateExplosion(shot.object());  // a second shot on a broken target does nothing
  EXPECT_EQ(run._Time, t0 + run.Add_pyramide);

  body.hit({20, 0, 0});  // within the first second: ignored
  EXPECT_TRUE(hit._i);
  // Moves past the first second in which hits are ignored. The clock runs on meanwhile, which is
  // why t1 is read afresh below instead of reusing t0.
  s.seconds(1.1);
  body.hit({5, -5, 0});  // the components cancel out: no break however fast
  EXPECT_TRUE(hit._i);
  const int t1 = run._Time;
  // The components add up to -4. Its size, 4, exceeds minForce 3, so the glass breaks although the
  // sum is negative.
  body.hit({0, -4, 0});
  EXPECT_FALSE(hit._i);
  EXPECT_EQ(run._Time, t1);
}

TEST(Breakable, AGlassBodyFallingHardOntoTheFloorBreaksWithoutAddingTime) {
  GlassScene s;
  platform::PhysicsWorld::of(s.engine);
  platform::SceneObject& floor = s.engine.createObject("Floor");
  // A slab one unit high centred at -0.5 has its top at y = 0, so the glass falls from 10 down to
  // that level.
  floor.transform().setPosition({0, -0.5f, 0});
  floor.addComponent<platform::BoxCollider>().setSize({10, 1, 10});
  CrashFull& target = s.glass("Falling", 1);
  platform::SceneObject& glass = target.object();
  glass.transform().setPosition({0, 10, 0});  // lands after the first second
  glass.addComponent<platform::BoxCollider>();
  glass.addComponent<platform::Rigidbody>();
  // Replaces the child body made by glass(): here the target object itself carries the collider,
  // the rigid body and the collision component.
  target.FullObject = glass;
  CollisionFullCrash& body = glass.addComponent<CollisionFullCrash>();
  body.TransEvents = target;
  body.minForce = 4;
  BaseSystem& run = s.start(60);
  run._Time = 30;
  // The glass must still be whole after 1.3 s and gone by 1.8 s, so the landing has to fall
  // between the two checks, later than the first second.
  s.seconds(1.3);
  EXPECT_TRUE(target._i);
  s.seconds(0.5);
  EXPECT_EQ(s.engine.find("Falling"), nullptr);
  // The countdown may take seconds off during the fall, so the check is an upper bound and not an
  // exact value.
  EXPECT_LE(run._Time, 30);
}

TEST(Breakable, ShardSetIndexWrapsAndIsShared) {
  GlassScene s;
  s.start(60);
  CrashFull& a = s.glass("A", 3);
  CrashFull& b = s.glass("B", 3);
  s.frame();
  s.shooter->pyramide_index = 2;  // the last set: the next break uses set 0
  s.shooter->CreateExplosion(a.object());
  EXPECT_EQ(s.shooter->pyramide_index, 0);
  platform::SceneObject& used = *a.ShardSets[0];
  EXPECT_TRUE(used.activeSelf());
  EXPECT_EQ(used.transform().parent(), &s.engine.find("Pyramides")->transform());
  // The index carries on from A's break: it goes from 0 to 1, so B uses its own set 1 and its set
  // 0 is passed over.
  s.shooter->CreateExplosion(b.object());
  EXPECT_EQ(s.shooter->pyramide_index, 1);
  EXPECT_TRUE(b.ShardSets[1]->activeSelf());

  // The broken targets go one physics step later; their shard sets stay.
  platform::SceneObject* aObject = &a.object();
  s.frames(3);
  EXPECT_EQ(s.engine.find("A"), nullptr);
  EXPECT_NE(s.engine.find("A set 0"), nullptr);
  (void)aObject;
}

TEST(Breakable, ListenerHidesAGlassTargetThatGotThrough) {
  GlassScene s;
  platform::SceneObject& listener = s.engine.createObject("Listener");
  // The listener carries the same component as a glass target, without shard sets. It is added
  // before the run starts so that the controller can pick it up as its ListenerComponent.
  CrashFull& ear = listener.addComponent<CrashFull>();
  s.start(60);
  EXPECT_EQ(s.run->ListenerComponent.get(), &ear);
  CrashFull& target = s.glass("Late", 2);
  // What enters is the target object, reached here as the parent of its body; what gets switched
  // off is one level higher, the holder.
  ear.glassEntered(target.FullObject->transform().parent()->object());
  EXPECT_FALSE(target.object().parent()->activeSelf());
  EXPECT_FALSE(ear._s);  // the sound gate closes for two physics steps
  s.frames(6);
  EXPECT_TRUE(ear._s);
}

TEST(Breakable, BoxesBreakOnce) {
  GlassScene s;
  s.start(60);
  platform::SceneObject& box = s.engine.createObject("Box");
  CrashBox& crashBox = box.addComponent<CrashBox>();
  platform::SceneObject& shards = s.engine.createObject("Box shards");
  shards.setActive(false);
  crashBox.ShardsObject = shards;
  s.frame();
  crashBox.onTapped();  // breaks on contact only
  // LoopNon is true while the box is whole and false once it has broken, so it shows here that the
  // tap had no effect.
  EXPECT_TRUE(crashBox.LoopNon);
  platform::SceneObject& badly = s.obstacle("Badly");
  crashBox.touchedBy(badly);
  EXPECT_FALSE(crashBox.LoopNon);
  EXPECT_TRUE(shards.activeSelf());

  platform::SceneObject& tapBox = s.engine.createObject("Tap box");
  Crash& crash = tapBox.addComponent<Crash>();
  platform::SceneObject& piece = s.engine.createObject("Piece");
  crash.ShardsTemplate = piece;
  s.frame();
  crash.onTapped();
  crash.onTapped();
  EXPECT_FALSE(crash.LoopNon);
  // Two taps leave one child, so the shards were put under the box once.
  EXPECT_EQ(tapBox.transform().childCount(), 1);
}

TEST(Breakable, AGlassTargetsOwnBlastSoundsAtTheBreak) {
  GlassScene s;
  s.engine.addModule<platform::AudioSystem>(platform::AudioDeviceMode::Headless);
  AudioCentre& bank = s.engine.createObject("Audio").addComponent<AudioCentre>();
  // 8000 samples at 8000 per second make one second of sound, long enough to be still playing when
  // checked. As the bank's one clip, it is the result whichever way a clip is picked.
  bank.CrashPyramides_normal = {std::make_shared<const platform::AudioClip>(
      "glass", 8000, 1, std::vector<std::int16_t>(8000))};
  CrashFull& target = s.glass("Glass", 1);
  platform::SceneObject& blastObject = s.engine.createObject("Own blast", &target.transform());
  blastObject.setActive(false);
  platform::AudioSource& source = blastObject.addComponent<platform::AudioSource>();
  Explosion& blast = blastObject.addComponent<Explosion>();
  blast.AudioManager = bank;
  blast.ExplosionOfPyramide = true;
  target.Explosion = blastObject;
  s.start(60);
  // No frame follows before the checks, so the clip must be chosen and started within this call.
  s.shooter->CreateExplosion(target.object());
  ASSERT_NE(source.clip, nullptr);
  EXPECT_EQ(source.clip->name(), "glass");
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(blast.mode, 1);
}

TEST(Breakable, AShardSetPlacedAgainRestartsItsFreezeTimer) {
  GlassScene s;
  platform::SceneObject& set = s.engine.createObject("Set");
  ResetPyramide& reset = set.addComponent<ResetPyramide>();
  platform::SceneObject& piece = s.engine.createObject("Piece", &set.transform());
  piece.addComponent<platform::BoxCollider>();
  platform::Rigidbody& body = piece.addComponent<platform::Rigidbody>();
  reset.Shards = {platform::Ref<platform::Transform>(piece.transform())};
  s.frame();
  reset.ResetPositions();
  EXPECT_FALSE(body.isKinematic());
  s.seconds(3);
  // The second placement comes at 3 s. The body must be free at 6 s and frozen at 8.5 s, which is
  // 5.5 s after this call. A timer left over from the first placement would have frozen it by 5.5
  // s, before the check at 6 s.
  reset.ResetPositions();  // chosen again by another target
  s.seconds(3);
  EXPECT_FALSE(body.isKinematic());  // not frozen by the first placement's timer
  s.seconds(2.5);
  EXPECT_TRUE(body.isKinematic());
}

}  // namespace

// A lesson's target keeps its arrow upright about y every frame, however long it has been up; the
// other targets have no arrow to turn.
TEST(Breakable, ALessonArrowIsKeptUprightEveryFrame) {
  GlassScene s;
  s.start(60);
  CrashFull& plain = s.glass("Plain", 1);
  CrashFull& lesson = s.glass("Lesson", 1);
  platform::SceneObject& arrow = s.engine.createObject("Arrow", &lesson.transform());
  // ArrowT is the one difference between the two targets, so the plain one shows that a target
  // without an arrow keeps its own angles.
  lesson.ArrowT = arrow.transform();
  for (int round = 0; round < 3; ++round) {
    s.frames(20);
    // Both angles are set off zero: y must return to 0 while x stays at 10, so a reset of the
    // whole rotation would fail.
    arrow.transform().setEulerAngles({10, 40, 0});
    plain.transform().setEulerAngles({0, 40, 0});
    s.frame();
    EXPECT_NEAR(arrow.transform().eulerAngles().y, 0, 1e-3f) << round;
    EXPECT_NEAR(arrow.transform().eulerAngles().x, 10, 1e-3f) << round;
    EXPECT_NEAR(plain.transform().eulerAngles().y, 40, 1e-3f) << round;
  }
  // The lesson target keeps running for three frames after its arrow is gone, and its reference
  // must then read as empty.
  arrow.destroy();
  s.frames(3);
  EXPECT_FALSE(lesson.ArrowT);
}
