// Course streaming and one-shot triggers: seams that switch modules on and destroy them, the
// lag check behind the camera, the scripted events and the recentring of the course.

#include <gtest/gtest.h>

#include <cmath>

#include "course/DestroyAll.h"
#include "course/DestroyRoom.h"
#include "course/ModuleActions.h"
#include "course/TriggerActions.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "run/RunScene.h"

namespace {

// These tests build small scenes in code and call a component's onTriggerEnter by hand with a
// freshly tagged collider, so nothing has to fly into a trigger volume. TriggerScene supplies the
// arriving colliders, the modules and a lookup by name; PushScene adds rigid bodies and the
// triggers aimed at them. Effects that may land later are checked after stepping frames or
// seconds, while pushes and kinematic flips are read straight after the call.
struct TriggerScene : RunScene {
  TriggerScene() { platform::PhysicsWorld::of(engine); }
  // An object with a collider and this tag, to hand to trigger hooks.
  platform::Collider& arrival(const std::string& tag) {
    platform::SceneObject& o = engine.createObject("Arrival " + tag);
    o.setTag(tag);
    return o.addComponent<platform::BoxCollider>();
  }
  platform::SceneObject& module(const std::string& name, bool active) {
    platform::SceneObject& m = engine.createObject(name);
    m.setActive(active);
    return m;
  }
  // Searches by name instead of using a kept reference, since a reference to a destroyed object
  // must not be touched. Names therefore have to be unique within a test that relies on this.
  bool alive(const std::string& name) {
    bool found = false;
    engine.forEachObject([&](platform::SceneObject& o) { found = found || o.name() == name; });
    return found;
  }
};

TEST(ModuleActions, OnlyTheCameraSwitchesTheNextModuleAndDestroysItsOwn) {
  TriggerScene s;
  platform::SceneObject& current = s.module("Module 1", true);
  platform::SceneObject& next = s.module("Module 2", false);
  // The seam is a child of the module it destroys, so it goes away together with "Module 1".
  // Neither seam nor m may be used after the frame that follows the camera's arrival.
  platform::SceneObject& seam = s.engine.createObject("Seam", &current.transform());
  ModuleActions& m = seam.addComponent<ModuleActions>();
  m.DestroyLast = true;
  m.ActivateNext = true;
  m.NextModule = next;
  for (const char* tag : {"Listener", "ShotOther", ""}) m.onTriggerEnter(s.arrival(tag));
  // A frame passes before the checks, so that a destruction put off to the end of the frame would
  // show here too.
  s.frame();
  EXPECT_TRUE(s.alive("Module 1"));
  EXPECT_FALSE(next.activeSelf());
  m.onTriggerEnter(s.arrival("Camera"));
  s.frame();
  EXPECT_FALSE(s.alive("Module 1"));
  EXPECT_TRUE(next.activeSelf());
}

TEST(DestroyRoom, TheLastRoomSwitchesNothingOn) {
  // Each pass needs its own scene because the first one destroys "Room 1". The room goes in both
  // passes; only the switching on of "Room 2" depends on Last.
  for (bool last : {false, true}) {
    TriggerScene s;
    platform::SceneObject& room = s.module("Room 1", true);
    platform::SceneObject& next = s.module("Room 2", false);
    DestroyRoom& d = s.engine.createObject("End").addComponent<DestroyRoom>();
    d.ThisRoom = room;
    d.NextRoom = next;
    d.Last = last;
    d.onTriggerEnter(s.arrival("Camera"));
    s.frame();
    EXPECT_FALSE(s.alive("Room 1"));
    EXPECT_EQ(next.activeSelf(), !last);
  }
}

TEST(DestroyAll, DestroysOnlyWhenFarBehindAndChecksEveryTwoSeconds) {
  TriggerScene s;
  platform::SceneObject& prop = s.engine.createObject("Prop");
  prop.transform().setPosition({0, 0, 10});
  DestroyAll& d = prop.addComponent<DestroyAll>();
  d.Cam_Object = *s.camera;
  d.Distance = 5;
  // The gap is 14 - 10 = 4, below the Distance of 5, and 4.5 s covers the checks at 0, 2 and 4 s.
  s.camera->transform().setPosition({0, 0, 14});  // 4 behind: stays
  s.seconds(4.5);
  EXPECT_TRUE(s.alive("Prop"));
  // Now 6 behind: gone at the next check, which comes at 6 s (checks began at 0, 2, 4).
  s.camera->transform().setPosition({0, 0, 16});
  // The clock reaches 5.9 s, just short of the check at 6 s, so the prop is still there although
  // it is already too far behind.
  s.seconds(1.4);
  EXPECT_TRUE(s.alive("Prop"));
  // At 6.1 s the check has run with a gap of 16 - 10 = 6, which is over 5.
  s.seconds(0.2);
  EXPECT_FALSE(s.alive("Prop"));
}

struct PushScene : TriggerScene {
  // Gravity is off so that any velocity read later comes from the trigger alone. All bodies start
  // at the same spot, so step no frame between making them and reading them: contacts between the
  // overlapping boxes could change the result.
  platform::Rigidbody& body(const std::string& name) {
    platform::SceneObject& o = engine.createObject(name);
    o.transform().setPosition({0, 50, 0});
    o.addComponent<platform::BoxCollider>();
    platform::Rigidbody& b = o.addComponent<platform::Rigidbody>();
    b.setUseGravity(false);
    return b;
  }
  TriggerActions& trigger(platform::Rigidbody& b, bool noRandom) {
    TriggerActions& t = engine.createObject("Trigger").addComponent<TriggerActions>();
    t.MainObject = b.object();
    t.useForce = true;
    t.NoRandom = noRandom;
    return t;
  }
};

TEST(TriggerActions, PushDrawsTwoMultipliersAndNeverScalesTheRelativeTorque) {
  PushScene s;
  s.frame();
  bool differed = false;
  for (int i = 0; i < 8; ++i) {
    platform::Rigidbody& b = s.body("Box");
    // A trigger is spent after one arrival, so every draw needs a new trigger as well as a new
    // body at rest.
    TriggerActions& t = s.trigger(b, false);
    t.forceVelocity = {10, 0, 0};
    t.forceTorque = {0, 10, 0};
    t.onTriggerEnter(s.arrival("Listener"));
    // Dividing by the configured 10 recovers the multiplier: a velocity of 10.5 means it was 1.05.
    const float r1 = b.velocity().x / 10, r2 = b.angularVelocity().y / 10;
    EXPECT_GE(r1, 0.9f);
    EXPECT_LE(r1, 1.1f);
    EXPECT_GE(r2, 0.9f);
    EXPECT_LE(r2, 1.1f);
    // One pass with clearly different multipliers is enough; two draws that happen to be close do
    // not fail the test.
    differed = differed || std::fabs(r1 - r2) > 1e-4f;
  }
  EXPECT_TRUE(differed) << "the two multipliers are drawn independently";

  platform::Rigidbody& exact = s.body("Exact");
  platform::Rigidbody& random = s.body("Random");
  for (platform::Rigidbody* b : {&exact, &random}) {
    // Only the trigger for "Exact" gets NoRandom, so equal spins at the end mean that the random
    // multipliers leave the relative torque alone.
    TriggerActions& t = s.trigger(*b, b == &exact);
    t.forceRelativeTorque = {0, 0, 3};
    t.onTriggerEnter(s.arrival("Camera"));
    // Spent: a second arrival adds nothing.
    t.onTriggerEnter(s.arrival("Camera"));
  }
  // Without this check the equality below would also hold if neither body had been turned at all.
  EXPECT_GT(exact.angularVelocity().z, 0);
  EXPECT_FLOAT_EQ(random.angularVelocity().z, exact.angularVelocity().z);
}

TEST(TriggerActions, FlipsKinematicOnceAndIgnoresOtherTags) {
  PushScene s;
  platform::Rigidbody& b = s.body("Box");
  b.setKinematic(true);
  TriggerActions& t = s.engine.createObject("Trigger").addComponent<TriggerActions>();
  t.MainObject = b.object();
  t.changeIsKinematic = true;
  // The wrong tag must not use the trigger up either: the camera's arrival after it still has to
  // flip the body.
  t.onTriggerEnter(s.arrival("ShotPyramide"));
  EXPECT_TRUE(b.isKinematic());
  t.onTriggerEnter(s.arrival("Camera"));
  EXPECT_FALSE(b.isKinematic());
  // A second flip would make the body kinematic again, so staying false shows that the trigger is
  // spent.
  t.onTriggerEnter(s.arrival("Camera"));
  EXPECT_FALSE(b.isKinematic());
}

TEST(TriggerActions, RecentringKeepsTheDistanceFlownContinuous) {
  TriggerScene s;
  s.rig->setName("Parent of Camera");
  platform::SceneObject& modules = s.engine.createObject("Modules");
  platform::SceneObject& target = s.engine.createObject("Target", &modules.transform());
  target.transform().setPosition({1, 2, 130});
  platform::SceneObject& seam = s.engine.createObject("Seam");
  TriggerActions& t = seam.addComponent<TriggerActions>();
  t.Use_rf = true;
  t.Distance = 100;
  s.start(60, {0.5f});
  s.seconds(1);
  const float before = s.run->Distance_current;
  // The gap to the camera is compared, not absolute positions, because recentring may shift both.
  // Moving only one of them by 100 would change it.
  const float ahead = target.transform().position().z - s.camera->transform().position().z;
  t.onTriggerEnter(s.arrival("Camera"));
  EXPECT_FLOAT_EQ(target.transform().position().z - s.camera->transform().position().z, ahead);
  EXPECT_FLOAT_EQ(target.transform().position().x, 1);
  const float camZ = s.camera->transform().position().z;
  s.frames(3);  // two or three physics steps
  EXPECT_GT(s.camera->transform().position().z, camZ);
  // If the recentring leaked into the distance flown, the difference would be off by about 100
  // instead of lying between two and three steps of Current_speed.
  EXPECT_LE(s.run->Distance_current - before, 3 * s.run->Current_speed + 1e-4f);
  EXPECT_GE(s.run->Distance_current - before, 2 * s.run->Current_speed - 1e-4f);
}

TEST(TriggerActions, MovesItsObjectLaterAndSkipsMissingReferencesWithALogLine) {
  TriggerScene s;
  platform::SceneObject& door = s.engine.createObject("Door");
  TriggerActions& t = s.engine.createObject("Timer").addComponent<TriggerActions>();
  t.MainObject = door;
  t.new_pos = true;
  t.timeAStart = 0.5f;
  t.newPosition = {0, 3, 0};
  // No arrival is sent: the move runs off timeAStart alone, and 0.6 s is just past its 0.5 s.
  s.seconds(0.6);
  EXPECT_FLOAT_EQ(door.transform().localPosition().y, 3);

  TriggerActions& empty = s.engine.createObject("Empty").addComponent<TriggerActions>();
  // Three actions are switched on with none of their references set, so one arrival has to log
  // three lines, one per action.
  empty.useForce = empty.Use_anim = empty.Use_audio = true;
  empty.onTriggerEnter(s.arrival("Camera"));
  int lines = 0;
  for (const auto& line : s.engine.log().lines())
    if (line.text.find("\"Empty\"") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 3);
}

}  // namespace
