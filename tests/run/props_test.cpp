// Interactive props: release by tap or "Badly" contact, one-shot reactions, the rope builder and
// its line, the rope-hung push, the flare, and the valve's sound.

#include <gtest/gtest.h>

#include "RunScene.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LensFlare.h"
#include "platform/render/LineRenderer.h"
#include "run/AnimSettings.h"
#include "run/FireFlareControl.h"
#include "run/Force.h"
#include "run/NonGravity.h"
#include "run/RopeSett.h"
#include "run/RopeSystem.h"
#include "run/ScaleBox.h"
#include "run/SoundValve.h"

namespace {

// Taps, touches and passing frames are fed to the interactive props, and the resulting velocities,
// scales, links and log lines are checked. Gravity is zero, so a velocity read after a tap comes
// from the prop alone. Bodies start kinematic unless a test asks otherwise, which makes a release
// visible as the body turning non-kinematic. Reactions are started by calling onTapped or
// onTriggerEnter directly, and most are checked before a frame runs. The rope scene extends this
// with a first link, a pivot and a line.
struct PropScene : RunScene {
  PropScene() { platform::PhysicsWorld::of(engine).setGravity({0, 0, 0}); }
  // A kinematic box body named `name` at `position`.
  platform::SceneObject& body(const std::string& name, const glm::vec3& position = {0, 40, 0},
                              bool kinematic = true) {
    platform::SceneObject& o = engine.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<platform::BoxCollider>();
    o.addComponent<platform::Rigidbody>().setKinematic(kinematic);
    return o;
  }
  // Counts log lines that contain the text anywhere, so callers need not know the full wording.
  int logLinesAbout(const std::string& what) {
    int n = 0;
    for (const auto& line : engine.log().lines())
      if (line.text.find(what) != std::string::npos) ++n;
    return n;
  }
};

TEST(Force, ASecondDoingAllAddsTakeVelAgainButNotForceVel) {
  PropScene s;
  platform::SceneObject& o = s.body("Prop");
  Force& f = o.addComponent<Force>();
  f.ForceAdd = true;
  f.ForceVel = {0, 0, 5};
  f.TakeAdd = true;
  f.TakeVel = {1, 0, 0};
  f.OncePlay = 3;  // no such sound: skipped with a log line
  f.onTapped();
  auto* rb = o.getComponent<platform::Rigidbody>();
  EXPECT_FALSE(rb->isKinematic());
  // TakeVel is added first, then ForceVel replaces the velocity.
  EXPECT_FLOAT_EQ(rb->velocity().x, 0);
  EXPECT_FLOAT_EQ(rb->velocity().z, 5);
  f.DoingAll();
  // The second round adds TakeVel to (0, 0, 5) and gives (1, 0, 5). Had ForceVel been applied
  // again, it would have replaced the velocity and x would be back at 0.
  EXPECT_FLOAT_EQ(rb->velocity().x, 1);
  EXPECT_FLOAT_EQ(rb->velocity().z, 5);
  EXPECT_GE(s.logLinesAbout("no sound 3"), 3);
}

TEST(Force, ReactsToBadlyContactOnlyWhenBlockedForTaps) {
  PropScene s;
  platform::SceneObject& o = s.body("Prop");
  Force& f = o.addComponent<Force>();
  // With this flag set, a tap no longer releases the prop; contact with an object tagged "Badly"
  // does.
  f.BlocCollision = true;
  f.onTapped();
  EXPECT_TRUE(o.getComponent<platform::Rigidbody>()->isKinematic());
  platform::SceneObject& other = s.engine.createObject("Other");
  other.setTag("ShotOther");
  f.onTriggerEnter(other.addComponent<platform::BoxCollider>());
  EXPECT_TRUE(o.getComponent<platform::Rigidbody>()->isKinematic());
  // The same object and collider come in again with another tag, so the tag alone decides the
  // outcome.
  other.setTag("Badly");
  f.onTriggerEnter(*other.getComponent<platform::BoxCollider>());
  EXPECT_FALSE(o.getComponent<platform::Rigidbody>()->isKinematic());
}

TEST(Force, BlowsUpWhenTheCameraPassesItsMarkUntapped) {
  PropScene s;
  platform::SceneObject& o = s.body("Prop");
  platform::SceneObject& blast = s.engine.createObject("Blast");
  blast.setActive(false);
  platform::SceneObject& fx = s.engine.createObject("Fx");
  fx.setActive(false);
  Force& f = o.addComponent<Force>();
  f.FxAdd = f.TakeAdd = true;
  f.Fx = fx;
  f.Explosion = blast;
  f.Cam = *s.camera;
  // The camera's z is measured against this mark. The first frame switches the effect on; moving
  // the camera to 11, past 10, with no tap in between sets off the blast and switches the effect
  // off.
  f.TakeEndPosition = 10;
  s.frame();
  EXPECT_TRUE(fx.activeSelf());
  s.camera->transform().setPosition({0, 0, 11});
  s.frame();
  EXPECT_TRUE(blast.activeSelf());
  EXPECT_FALSE(fx.activeSelf());
  EXPECT_TRUE(f.end);
}

TEST(Props, NonGravityScaleBoxAndAnimSettingsReactToTheFirstTapOnly) {
  PropScene s;
  platform::SceneObject& a = s.body("Float");
  NonGravity& n = a.addComponent<NonGravity>();
  n.ForceVelDoing = {0, 1, 0};
  n.onTapped();
  n.onTapped();
  EXPECT_FLOAT_EQ(a.getComponent<platform::Rigidbody>()->velocity().y, 1);

  platform::SceneObject& b = s.body("Box");
  b.transform().setLocalScale({1, 0.1f, 1});
  ScaleBox& box = b.addComponent<ScaleBox>();
  box.ScaleEnd = {0.5f, 0.2f, 0.5f};
  box.speedScale = 0.1f;
  box.AddForce = {0, 0, 2};
  box.onTapped();
  // Clears the first push, so a second one would show as a z velocity other than 0.
  b.getComponent<platform::Rigidbody>()->setVelocity({0, 0, 0});
  box.onTapped();
  EXPECT_FLOAT_EQ(b.getComponent<platform::Rigidbody>()->velocity().z, 0);
  s.seconds(1);
  // The scale shrinks in steps of 0.1 and may pass its target by up to one step, hence the
  // tolerance of 0.11. The next check makes sure that it does not stop above the target.
  EXPECT_NEAR(b.transform().localScale().x, 0.5f, 0.11f);
  EXPECT_LE(b.transform().localScale().x, 0.5f + 1e-4f);
  EXPECT_FLOAT_EQ(b.transform().localScale().y, 0.1f);  // already below its target: unchanged

  platform::SceneObject& door = s.engine.createObject("Door");
  platform::Animation& player = door.addComponent<platform::Animation>();
  auto clip = std::make_shared<platform::AnimationClip>("Open", platform::ClipWrap::Once);
  // The clip has no curves to take a length from, so one is set to keep it playing when it is
  // checked.
  clip->setLength(1);
  player.addClip(clip);
  AnimSettings& lever = s.engine.createObject("Lever").addComponent<AnimSettings>();
  lever.AnimNew = true;
  lever.AnimPlay = "Open";
  // The animation plays on this object and not on the lever that is tapped.
  lever.ObjParent = door;
  lever.onTapped();
  EXPECT_TRUE(player.isPlaying("Open"));
  // Stopped by hand, so that a second reaction would show as the clip playing again.
  player.stop();
  lever.onTapped();
  EXPECT_FALSE(player.isPlaying("Open"));
}

// Holds what a rope needs: a first link at y = 10 that gets copied, a pivot at y = 4 where the
// rope ends, and the line drawn through them. The link and the pivot both carry a hinge, as the
// rope ties its chain together through hinges.
struct RopeScene : PropScene {
  platform::SceneObject* begin = nullptr;
  platform::SceneObject* pivot = nullptr;
  platform::LineRenderer* line = nullptr;

  RopeScene() {
    begin = &body("Link", {0, 10, 0});
    begin->addComponent<platform::HingeJoint>();
    pivot = &body("Pivot", {0, 4, 0});
    pivot->addComponent<platform::HingeJoint>();
    line = &engine.createObject("Line").addComponent<platform::LineRenderer>();
  }
  RopeSystem& rope(int joints, platform::SceneObject* parent = nullptr) {
    platform::SceneObject& holder =
        engine.createObject("Rope", parent ? &parent->transform() : nullptr);
    // The rope builds itself when its object is switched on, so the holder stays off until the
    // fields are filled. On an active object it would start building before it had a joint count
    // or a first link.
    holder.setActive(false);
    RopeSystem& r = holder.addComponent<RopeSystem>();
    r.CountOfJoints = joints;
    r.BeginJoint = *begin;
    r.InsidePivot = pivot->transform();
    r.LineOfRope = *line;
    holder.setActive(true);
    return r;
  }
  int links() {
    int n = 0;
    // Tests for names that begin with "Link " including the space, so the copies count and the
    // original, named just "Link", does not.
    engine.forEachObject([&](platform::SceneObject& o) { n += o.name().rfind("Link ", 0) == 0; });
    return n;
  }
};

TEST(RopeSystem, BuildsItsLinksTowardsTheAnchorAndLinePointKIsLinkK) {
  RopeScene s;
  RopeSystem& r = s.rope(3);
  ASSERT_EQ(r.JointsToRope.size(), 3u);
  // Three links plus the first link and the pivot make five points.
  EXPECT_EQ(s.line->positionCount(), 5);
  // The distance from 10 down to 4 is 6; split over 3 joints it gives a spacing of 2, so the links
  // stand at 8, 6 and 4.
  EXPECT_FLOAT_EQ(r.JointsToRope[0]->transform().position().y, 8);
  EXPECT_FLOAT_EQ(r.JointsToRope[2]->transform().position().y, 4);
  // The first link is kinematic but its copies must not be, or the rope could not swing.
  EXPECT_FALSE(r.JointsToRope[0]->isKinematic());
  // A link's hinge holds the link before it, and the pivot's hinge holds the last one, which
  // closes the chain from top to bottom.
  EXPECT_EQ(r.JointsToRope[1]->object().getComponent<platform::HingeJoint>()->connectedBody.get(),
            r.JointsToRope[0].get());
  EXPECT_EQ(s.pivot->getComponent<platform::HingeJoint>()->connectedBody.get(),
            r.JointsToRope[2].get());
  // Move the links apart so each point is told from the others.
  for (int k = 0; k < 3; ++k)
    r.JointsToRope[static_cast<std::size_t>(k)]->transform().setPosition(
        {static_cast<float>(k + 1), 0, 0});
  s.frame();
  for (int k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(s.line->positions[static_cast<std::size_t>(k)].x, k);
  // The line's ends follow the first link, at y = 10, and the pivot, at y = 4; the points between
  // belong to the copies.
  EXPECT_FLOAT_EQ(s.line->positions[0].y, 10);
  EXPECT_FLOAT_EQ(s.line->positions[4].y, 4);
}

TEST(RopeSystem, RefusesNoJointsAndARopeInsideItsOwnFirstLink) {
  for (int joints : {0, -2}) {
    RopeScene s;
    s.rope(joints);
    EXPECT_EQ(s.links(), 0);
  }
  RopeScene s;
  // The rope sits under the link that it would copy, so a copy would contain the rope as well and
  // build again without end. It must give up with a single log line, even after further frames.
  s.rope(4, s.begin);
  s.frames(2);
  EXPECT_EQ(s.links(), 0);
  EXPECT_EQ(s.logLinesAbout("would copy itself"), 1);
}

TEST(RopeSett, PushesAgainstItsForceAtANegativeLocalZ) {
  for (float z : {-1.0f, 1.0f}) {
    PropScene s;
    // The object has no parent, so its world z is also its local z. The body is not kinematic, as
    // the push has to give it a velocity.
    platform::SceneObject& o = s.body("Hung", {0, 40, z}, false);
    RopeSett& r = o.addComponent<RopeSett>();
    r.AddForce = {0, 0, 3};
    r.onTapped();
    EXPECT_FLOAT_EQ(o.getComponent<platform::Rigidbody>()->velocity().z, z < 0 ? -3 : 3);
  }
}

TEST(FireFlareControl, FadesItsFlareThenSwitchesItsObjectOff) {
  PropScene s;
  platform::SceneObject& o = s.engine.createObject("Flare");
  o.addComponent<platform::LensFlare>().brightness = 3;
  o.addComponent<FireFlareControl>();
  // The flare keeps its full brightness for a short while: unchanged at 0.05 s, yet faded and
  // switched off by 0.35 s.
  s.seconds(0.05);
  EXPECT_FLOAT_EQ(o.getComponent<platform::LensFlare>()->brightness, 3);
  s.seconds(0.3);
  EXPECT_FALSE(o.activeSelf());
}

TEST(SoundValve, SpinDrivesVolumeAndPitchEvenBackwards) {
  PropScene s;
  platform::SceneObject& o = s.body("Valve", {0, 40, 0}, false);
  platform::AudioSource& source = o.addComponent<platform::AudioSource>();
  o.addComponent<SoundValve>();
  struct Case {
    float spin, expected;
  };
  // Volume and pitch are half the spin, so 1 gives 0.5. A spin of 3 would give 1.5 and is capped
  // at 1, while -1 gives -0.5: the sign is kept and not cut off at 0.
  for (Case c : {Case{1, 0.5f}, Case{-1, -0.5f}, Case{3, 1}}) {
    o.getComponent<platform::Rigidbody>()->setAngularVelocity({0, c.spin, 0});
    s.frame();
    EXPECT_NEAR(source.volume(), c.expected, 0.02f) << c.spin;
    EXPECT_NEAR(source.pitch(), c.expected, 0.02f) << c.spin;
  }
}

}  // namespace
