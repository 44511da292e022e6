// The physics module inside the engine: components, transforms kept in sync, contacts delivered
// to behaviours, queries and taps.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/QuietOptions.h"

namespace platform {
namespace {

// Exercises the physics module through a live engine: tests build objects in code, advance fixed
// 0.02 s frames, then compare transforms, velocities and query results with hand-worked values.
// Contacts and taps are observed through this behaviour, which counts the callbacks it gets and
// keeps what they carried, so a test can check them after the frames have run. Raycasts, overlaps
// and taps go straight to the PhysicsWorld held by the fixture. Colliders without a rigidbody act
// as static geometry, and adding a body turns them into moving or kinematic ones.
struct ContactRecorder : Behaviour {
  bool deactivateOnTrigger = false;
  int triggerEnters = 0;
  int triggerExits = 0;
  int collisionEnters = 0;
  int taps = 0;
  std::vector<Collision> collisions;
  std::vector<std::string> triggeredBy;
  void onTriggerEnter(Collider& other) override {
    ++triggerEnters;
    triggeredBy.push_back(other.object().name());
    // Runs after the counting, so the enter that switches the object off is itself recorded.
    if (deactivateOnTrigger) object().setActive(false);
  }
  void onTriggerExit(Collider&) override { ++triggerExits; }
  void onCollisionEnter(const Collision& c) override {
    ++collisionEnters;
    // Keeps a copy, so the details can be read after the callback has returned.
    collisions.push_back(c);
  }
  void onTapped() override { ++taps; }
};

EngineOptions quiet() {
  return test_support::quietOptions();
}

// Gives each test a new engine with an empty scene and physics added. The physics pointer is
// borrowed from the engine and is valid as long as the engine member lives.
class PhysicsWorldTest : public ::testing::Test {
 protected:
  PhysicsWorldTest() {
    engine.createScene("Test");
    physics = &engine.addModule<PhysicsWorld>();
  }
  // Makes a static box; pass the result to body() to make it move. The size is the full edge
  // length, so a unit box resting on y = 0 has its centre at 0.5.
  SceneObject& box(const std::string& name, glm::vec3 position, glm::vec3 size) {
    SceneObject& o = engine.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<BoxCollider>().setSize(size);
    return o;
  }
  Rigidbody& body(SceneObject& o, bool kinematic = false) {
    Rigidbody& rb = o.addComponent<Rigidbody>();
    rb.setKinematic(kinematic);
    return rb;
  }
  // Each frame advances 0.02 s, so run(50) is one second of simulation.
  void run(int steps) {
    for (int i = 0; i < steps; ++i) engine.frame(0.02);
  }

  Engine engine{quiet()};
  PhysicsWorld* physics = nullptr;
};

TEST_F(PhysicsWorldTest, DynamicBodyFallsAndDrivesItsTransform) {
  SceneObject& ball = engine.createObject("Ball");
  ball.transform().setPosition({0.0f, 10.0f, 0.0f});
  ball.addComponent<SphereCollider>();
  body(ball);
  run(50);
  // Free fall for 1 s is 9.81 / 2 = 4.905 m. Stepping that updates velocity before position gives
  // 9.81 * 0.0004 * (50 * 51 / 2), about 5.003 m, and the tolerance has room for that 0.098 m.
  EXPECT_NEAR(10.0f - ball.transform().position().y, 4.905f, 0.11f);
  EXPECT_NEAR(ball.getComponent<Rigidbody>()->velocity().y, -9.81f, 0.01f);
}

TEST_F(PhysicsWorldTest, KinematicTriggerThroughStaticBoxEntersOnceOnBothSides) {
  SceneObject& wall = box("Wall", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
  auto& wallRecorder = wall.addComponent<ContactRecorder>();
  wallRecorder.setEnabled(false);  // disabled behaviours are told too
  SceneObject& probe = box("Probe", {-3.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
  probe.getComponent<BoxCollider>()->setTrigger(true);
  body(probe, true);
  auto& probeRecorder = probe.addComponent<ContactRecorder>();
  // Walks the probe from x = -3 to x = 3 in 0.1 m moves. The half sizes add up to 0.75, so it
  // overlaps the wall for many frames in a row, and a contact reported per frame instead of per
  // entry would push the counts above one.
  for (int i = 0; i <= 60; ++i) {
    probe.transform().setPosition({-3.0f + 0.1f * static_cast<float>(i), 0.0f, 0.0f});
    run(1);
  }
  EXPECT_EQ(probeRecorder.triggerEnters, 1);
  EXPECT_EQ(wallRecorder.triggerEnters, 1);
  EXPECT_EQ(probeRecorder.triggerExits, 1);
  EXPECT_EQ(probeRecorder.collisionEnters, 0);
  EXPECT_EQ(wallRecorder.triggeredBy, std::vector<std::string>{"Probe"});
}

TEST_F(PhysicsWorldTest, CollisionEnterOncePerContactStartWithVelocities) {
  SceneObject& ground = box("Ground", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
  auto& groundRecorder = ground.addComponent<ContactRecorder>();
  SceneObject& crate = box("Crate", {0.0f, 3.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
  Rigidbody& rb = body(crate);
  auto& crateRecorder = crate.addComponent<ContactRecorder>();
  run(100);  // falls 2.5 m, lands, rests
  // Must be fatal: the lines below read collisions[0], which does not exist if nothing was
  // recorded.
  ASSERT_EQ(crateRecorder.collisionEnters, 1);
  EXPECT_EQ(groundRecorder.collisionEnters, 1);
  const Collision& hit = crateRecorder.collisions[0];
  EXPECT_EQ(hit.object, &ground);
  // The ground has a collider but no rigidbody, so the crate is told of an object without a body.
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.thisCollider, crate.getComponent<BoxCollider>());
  // This is the speed on arrival, not the speed after the contact has stopped the crate.
  EXPECT_NEAR(hit.velocity.y, -7.0f, 0.4f);  // sqrt(2 g 2.5)
  // The other side's velocity minus the receiver's own: 0 - (-7) = 7.
  EXPECT_NEAR(hit.relativeVelocity.y, 7.0f, 0.4f);
  // The normal points from the other object towards the receiver, so the crate sees +1 and the
  // ground, for the same contact, sees -1.
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  const Collision& seen = groundRecorder.collisions[0];
  EXPECT_EQ(seen.rigidbody, &rb);
  EXPECT_NEAR(seen.otherVelocity.y, -7.0f, 0.4f);
  EXPECT_NEAR(seen.normal.y, -1.0f, 1e-3f);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);

  // Lifted by its transform and dropped again: one more enter.
  crate.transform().setPosition({0.0f, 2.0f, 0.0f});
  // Moving the transform does not clear the test's need for a known start: the drop is to begin
  // from rest.
  rb.setVelocity(glm::vec3(0.0f));
  run(100);
  EXPECT_EQ(crateRecorder.collisionEnters, 2);
  EXPECT_EQ(groundRecorder.collisionEnters, 2);
}

TEST_F(PhysicsWorldTest, TapsHitTheNearestColliderNotOnLayerTwo) {
  SceneObject& cam = engine.createObject("Main Camera");
  cam.addComponent<Camera>();
  SceneObject& shield = box("Shield", {0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 0.2f});
  shield.setLayer(2);
  auto& shieldRecorder = shield.addComponent<ContactRecorder>();
  SceneObject& target = box("Target", {0.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 0.2f});
  target.setLayer(5);
  auto& targetRecorder = target.addComponent<ContactRecorder>();
  SceneObject& aside = box("Aside", {30.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 0.2f});
  auto& asideRecorder = aside.addComponent<ContactRecorder>();
  const glm::vec2 centre(640.0f, 360.0f);

  physics->tapAt(centre);
  physics->tapAt({5.0f, 5.0f});  // a corner: nothing there
  // A frame runs before the taps are counted, so the checks don't depend on whether tapAt()
  // delivers at once or during the frame.
  run(1);
  EXPECT_EQ(targetRecorder.taps, 1);
  EXPECT_EQ(shieldRecorder.taps, 0);
  EXPECT_EQ(asideRecorder.taps, 0);

  struct Case {
    const char* name;
    std::uint32_t mask;
    SceneObject* expected;
  };
  // Bit n of the mask admits layer n. The shield at z = 5 stands in front of the target at z = 10,
  // so it wins whenever its layer is admitted. The last mask still lets Aside through, but that
  // box is 30 m off the ray, so nothing is hit.
  const Case cases[] = {
      {"default skips layer 2", kDefaultRaycastLayers, &target},
      {"layer 2 asked for", 1u << 2, &shield},
      {"everything", kAllLayers, &shield},
      {"other layers only", ~((1u << 2) | (1u << 5)), nullptr},
  };
  const auto ray = physics->screenPointToRay(centre);
  ASSERT_TRUE(ray);
  EXPECT_NEAR(ray->origin.z, 0.3f, 1e-4f);  // starts on the near plane
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = physics->raycast(*ray, 100.0f, c.mask);
    // Stops the test when a hit is missing or unexpected; a case that expects null passes here and
    // skips the object check.
    ASSERT_EQ(hit.has_value(), c.expected != nullptr);
    if (hit) {
      EXPECT_EQ(hit->object, c.expected);
    }
  }
}

TEST_F(PhysicsWorldTest, OverlapSphereOrderIsCreationOrder) {
  std::vector<SceneObject*> made;
  // Neither sorted by x nor by distance from the centre, so a result in either of those orders
  // would fail.
  const float xs[] = {2.0f, -1.0f, 0.5f, -2.5f};
  for (int i = 0; i < 4; ++i) {
    made.push_back(&box("B" + std::to_string(i), {xs[i], 0.0f, 0.0f}, glm::vec3(0.5f)));
  }
  // Made last, so it has to come fifth although it sits exactly at the query centre.
  SceneObject& trigger = engine.createObject("T");
  trigger.addComponent<SphereCollider>().setTrigger(true);
  // The second round repeats the query after a simulation step, which must not reorder the
  // results.
  for (int round = 0; round < 2; ++round) {
    const auto all = physics->overlapSphere(glm::vec3(0.0f), 3.0f);
    ASSERT_EQ(all.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(&all[i]->object(), made[i]);
    EXPECT_EQ(&all[4]->object(), &trigger);
    EXPECT_EQ(
        physics->overlapSphere(glm::vec3(0.0f), 3.0f, kAllLayers, QueryTriggers::Ignore).size(),
        4u);
    run(1);
  }
}

TEST_F(PhysicsWorldTest, BodiesFollowActivationAndDestruction) {
  SceneObject& target = box("Target", {0.0f, 0.0f, 5.0f}, glm::vec3(1.0f));
  // Asks the world anew on each call. No frame runs between the toggles below, so activation and
  // enabling have to show in queries at once.
  const auto hits = [&] { return physics->raycast({0, 0, 0}, {0, 0, 1}, 100.0f).has_value(); };
  EXPECT_TRUE(hits());
  target.setActive(false);
  EXPECT_FALSE(hits());
  target.setActive(true);
  EXPECT_TRUE(hits());
  target.getComponent<BoxCollider>()->setEnabled(false);
  EXPECT_FALSE(hits());
  target.getComponent<BoxCollider>()->setEnabled(true);
  // Moving a parent moves its static colliders.
  SceneObject& room = engine.createObject("Room");
  // The room is still at the origin, so the target stays at (0, 0, 5) until the room moves and
  // carries it to (0, 10, 5).
  target.transform().setParent(&room.transform());
  room.transform().setPosition({0.0f, 10.0f, 0.0f});
  run(1);
  EXPECT_FALSE(hits());
  EXPECT_TRUE(physics->raycast({0, 10, 0}, {0, 0, 1}, 100.0f).has_value());
  room.destroy();
  // Both the parent's move and its destruction are given a frame before the world is queried
  // again.
  run(1);
  EXPECT_FALSE(physics->raycast({0, 10, 0}, {0, 0, 1}, 100.0f).has_value());
}

TEST_F(PhysicsWorldTest, RigidbodyGathersColliders) {
  // Colliders on the object and a child make one body; without a body they are static again.
  SceneObject& ship = box("Ship", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
  SceneObject& wing = engine.createObject("Wing", &ship.transform());
  wing.transform().setLocalPosition({3.0f, 0.0f, 0.0f});
  wing.addComponent<SphereCollider>();
  // The body is added after both colliders exist, so it has to pick up those already there,
  // including the one on the child.
  Rigidbody& rb = body(ship, true);
  // Passes through x = 3, well clear of the ship's box, which ends at x = 0.5; only the wing can
  // be hit.
  const auto wingHit = physics->raycast({3, 0, -5}, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(wingHit);
  EXPECT_EQ(wingHit->collider, wing.getComponent<SphereCollider>());
  EXPECT_EQ(wingHit->rigidbody, &rb);
  // The hit names the object that carries the collider, while the rigidbody belongs to the parent.
  EXPECT_EQ(wingHit->object, &wing);
  EXPECT_EQ(rb.colliders().size(), 2u);
  rb.setEnabled(false);
  const auto stillThere = physics->raycast({3, 0, -5}, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(stillThere);
  EXPECT_EQ(stillThere->rigidbody, nullptr);
}

TEST_F(PhysicsWorldTest, TriggerOnAMovingBodyRidesAlongAndIgnoresItsOwnBody) {
  SceneObject& ground = box("Ground", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
  SceneObject& ship = box("Ship", {0.0f, 5.0f, 0.0f}, glm::vec3(1.0f));
  Rigidbody& rb = body(ship);
  SceneObject& sensor = engine.createObject("Sensor", &ship.transform());
  // The sphere encloses the ship's own box from the start, yet the ship must not turn up in
  // triggeredBy.
  sensor.addComponent<SphereCollider>().setRadius(1.5f);
  sensor.getComponent<SphereCollider>()->setTrigger(true);
  auto& sensed = sensor.addComponent<ContactRecorder>();
  auto& landed = ship.addComponent<ContactRecorder>();
  // A body with no colliders still falls, and touches nothing.
  SceneObject& ghost = engine.createObject("Ghost");
  ghost.transform().setPosition({3.0f, 1.0f, 0.0f});
  body(ghost);
  run(100);
  // The trigger counts as one of the body's colliders even though it does not hold the ship up.
  EXPECT_EQ(rb.colliders().size(), 2u);
  EXPECT_EQ(sensed.triggeredBy, std::vector<std::string>{"Ground"});
  EXPECT_EQ(landed.collisionEnters, 1);
  EXPECT_NEAR(ship.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(sensor.transform().position().y, 0.5f, 0.02f);
  // Two seconds of free fall is about 19.6 m, which takes the ghost from y = 1 straight through
  // the ground.
  EXPECT_LT(ghost.transform().position().y, -10.0f);
  (void)ground;
}

TEST_F(PhysicsWorldTest, HandlerDeactivatingItsObjectStopsFurtherContacts) {
  SceneObject& wall = box("Wall", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
  auto& wallRecorder = wall.addComponent<ContactRecorder>();
  wallRecorder.deactivateOnTrigger = true;
  std::vector<ContactRecorder*> probes;
  // At x = -0.6 and 0.6 each probe reaches in to 0.35, inside the wall's 0.5, while the two stay
  // 0.7 m apart and never touch each other.
  const float side[] = {-0.6f, 0.6f};
  for (int i = 0; i < 2; ++i) {
    SceneObject& p = box("Probe" + std::to_string(i), {side[i], 3.0f, 0.0f}, glm::vec3(0.5f));
    p.getComponent<BoxCollider>()->setTrigger(true);
    body(p, true);
    probes.push_back(&p.addComponent<ContactRecorder>());
  }
  // A step with the probes still above the wall, so that both overlaps begin together in the next
  // one.
  run(1);
  // Both probes arrive in the same step: the wall goes inactive on its first enter, so only the
  // probe told before that hears of it.
  for (int i = 0; i < 2; ++i) probes[i]->transform().setPosition({side[i], 0.2f, 0.0f});
  run(1);
  EXPECT_EQ(wallRecorder.triggerEnters, 1);
  EXPECT_FALSE(wall.activeInHierarchy());
  // The sum is checked because the order in which the two probes are handled is left open.
  EXPECT_EQ(probes[0]->triggerEnters + probes[1]->triggerEnters, 1);
  run(5);
  EXPECT_EQ(wallRecorder.triggerEnters, 1);
}

TEST_F(PhysicsWorldTest, ExplosionForceMovesAndSpinsTheBody) {
  // Without gravity, the explosion is the only thing that changes the velocity.
  physics->setGravity(glm::vec3(0.0f));
  SceneObject& crate = box("Crate", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
  Rigidbody& rb = body(crate);
  rb.setMass(2.0f);
  rb.setAngularDrag(0.0f);
  rb.addExplosionForce(10.0f, {-2.0f, 0.3f, 0.0f}, 4.0f, 0.0f);
  // Closest point (-0.5, 0.3, 0): 1.5 m away, factor 1 - 1.5 / 4, along +x.
  EXPECT_NEAR(rb.velocity().x, 10.0f * (1.0f - 1.5f / 4.0f) / 2.0f, 1e-3f);
  EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-5f);
  // The push is along +x at 0.3 above the centre, which gives a negative torque about z.
  EXPECT_LT(rb.angularVelocity().z, -0.1f);  // pushed above the centre: tips over
  run(10);
  // At 3.125 m/s, ten frames cover about 0.62 m; the bound is deliberately loose.
  EXPECT_GT(crate.transform().position().x, 0.3f);
  // The centre is about 20 m away against a reach of 4, so the velocity has to stay at its earlier
  // value.
  rb.addExplosionForce(10.0f, {-20.0f, 0.0f, 0.0f}, 4.0f, 0.0f);  // out of reach
  EXPECT_NEAR(rb.velocity().x, 10.0f * (1.0f - 1.5f / 4.0f) / 2.0f, 1e-3f);
}

// A kinematic body set free and thrown in the same frame flies off with the throw, whatever the
// order of the two calls (props and pushes do exactly this).
TEST_F(PhysicsWorldTest, BodySetFreeAndThrownInOneFrameKeepsTheThrow) {
  struct Case {
    const char* name;
    std::vector<std::string> calls;  // "free", "velocity", "explosion", in order
    glm::vec3 expected;              // velocity after the frame
  };
  const glm::vec3 throwVelocity(3.0f, 1.0f, -2.0f);
  // The explosion: centre 2 m to the -x side at the crate's height, reach 4, body mass 2; the
  // closest point of the unit box is 1.5 m away.
  const glm::vec3 pushed(10.0f * (1.0f - 1.5f / 4.0f) / 2.0f, 0.0f, 0.0f);
  const std::vector<Case> cases = {
      {"free then set velocity", {"free", "velocity"}, throwVelocity},
      {"set velocity then free", {"velocity", "free"}, throwVelocity},
      {"free then explosion", {"free", "explosion"}, pushed},
  };
  physics->setGravity(glm::vec3(0.0f));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // Crates from earlier cases keep drifting, so each new one starts 10 m further along.
    SceneObject& crate = box(c.name, {10.0f * static_cast<float>(i), 0.0f, 0.0f}, glm::vec3(1.0f));
    Rigidbody& rb = body(crate, /*kinematic=*/true);
    rb.setMass(2.0f);
    // With drag off, the velocity after the frame can be compared directly with the one given.
    rb.setDrag(0.0f);
    run(2);  // a kinematic body in the world for a while
    const glm::vec3 start = crate.transform().position();
    for (const std::string& call : c.calls) {
      if (call == "free") rb.setKinematic(false);
      if (call == "velocity") rb.setVelocity(throwVelocity);
      if (call == "explosion") rb.addExplosionForce(10.0f, start + glm::vec3(-2, 0, 0), 4.0f);
    }
    run(1);
    EXPECT_FALSE(rb.isKinematic()) << c.name;
    EXPECT_NEAR(glm::length(rb.velocity() - c.expected), 0.0f, 1e-3f) << c.name;
    run(9);
    // One frame plus nine is 0.2 s, so the throw should have moved the crate by (0.6, 0.2, -0.4).
    // This shows that the body really travels and does not just report a velocity.
    EXPECT_NEAR(glm::length(crate.transform().position() - (start + c.expected * 0.2f)), 0.0f,
                0.02f)
        << c.name;
  }
}

// A velocity given to a body while it is kinematic (where it means nothing) is not saved up for
// a switch to dynamic in a later frame.
TEST_F(PhysicsWorldTest, VelocityGivenWhileKinematicIsForgottenAfterTheStep) {
  physics->setGravity(glm::vec3(0.0f));
  SceneObject& crate = box("Crate", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
  Rigidbody& rb = body(crate, /*kinematic=*/true);
  run(1);
  rb.setVelocity({5.0f, 0.0f, 0.0f});
  // This frame makes the difference from the test above: the velocity and the release no longer
  // fall in the same frame, so the velocity is dropped.
  run(1);
  rb.setKinematic(false);
  run(1);
  EXPECT_NEAR(glm::length(rb.velocity()), 0.0f, 1e-5f);
}

TEST_F(PhysicsWorldTest, HingeJointChainHoldsAWeight) {
  Rigidbody* above = nullptr;
  for (int i = 0; i < 4; ++i) {
    // Link centres are at 9.75, 9.25, 8.75 and 8.25. With the anchor 0.25 above each centre, every
    // hinge sits where a link's top meets the bottom of the one before.
    SceneObject& link =
        box("Link" + std::to_string(i), {0.0f, 10.0f - 0.25f - 0.5f * static_cast<float>(i), 0.0f},
            {0.1f, 0.5f, 0.1f});
    Rigidbody& rb = body(link);
    HingeJoint& hinge = link.addComponent<HingeJoint>();
    hinge.setAnchor({0.0f, 0.25f, 0.0f});
    hinge.setAxis({0.0f, 0.0f, 1.0f});
    // Null for the first link, which hangs it from the world at (0, 10, 0).
    hinge.connectedBody = above;
    above = &rb;
  }
  SceneObject& weight = engine.createObject("Weight");
  // The last link ends at y = 8, so a sphere of radius 0.3 centred at 7.7 touches it at the
  // anchor.
  weight.transform().setPosition({0.0f, 8.0f - 0.3f, 0.0f});
  weight.addComponent<SphereCollider>().setRadius(0.3f);
  Rigidbody& heavy = body(weight);
  heavy.setMass(20.0f);
  HingeJoint& last = weight.addComponent<HingeJoint>();
  last.setAnchor({0.0f, 0.3f, 0.0f});
  last.setAxis({0.0f, 0.0f, 1.0f});
  last.connectedBody = above;
  // An impulse of 30 on a mass of 20 starts the weight swinging at 1.5 m/s.
  heavy.addForce({30.0f, 0.0f, 0.0f}, ForceMode::Impulse);
  run(250);
  const float reach = glm::length(weight.transform().position() - glm::vec3(0.0f, 10.0f, 0.0f));
  // Four links of 0.5 plus the radius 0.3 give 2.3 m when the chain is taut; a stretched or broken
  // chain would reach further.
  EXPECT_NEAR(reach, 2.3f, 0.08f);
  EXPECT_TRUE(last.isActive());
}

TEST_F(PhysicsWorldTest, HingeMovesToTheBodyThatReplacesItsObjectsRigidbody) {
  // A lamp hung from the world; its body is removed and a new one added: the hinge holds the
  // new body, and lets go while there is none.
  SceneObject& lamp = engine.createObject("Lamp");
  lamp.transform().setPosition({0.0f, 5.0f, 0.0f});
  lamp.addComponent<SphereCollider>().setRadius(0.2f);
  body(lamp);
  HingeJoint& hinge = lamp.addComponent<HingeJoint>();
  hinge.setAnchor({0.0f, 1.0f, 0.0f});
  hinge.setAxis({0.0f, 0.0f, 1.0f});
  run(25);
  EXPECT_TRUE(hinge.isActive());
  // Half a second of free fall would be over 1.2 m, so staying within 0.05 shows that the hinge
  // carries the lamp from its pivot at y = 6.
  EXPECT_NEAR(lamp.transform().position().y, 5.0f, 0.05f);

  lamp.getComponent<Rigidbody>()->destroy();
  run(1);
  EXPECT_FALSE(hinge.isActive());
  // With no body the lamp stood still for that frame, so the new body starts at the old height.
  // The hinge itself is not touched and has to find the body on its own.
  body(lamp);
  run(25);
  EXPECT_TRUE(hinge.isActive());
  EXPECT_NEAR(lamp.transform().position().y, 5.0f, 0.05f);
}

TEST_F(PhysicsWorldTest, ConvexMeshShardsRestOnAStaticMeshFloor) {
  // A floor as a static triangle mesh and a tetrahedron shard as a convex mesh collider.
  SceneObject& floor = engine.createObject("Floor");
  // The indices wind both triangles so that their normals point up, towards the falling shard.
  floor.addComponent<MeshCollider>().setMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                                             {0, 2, 1, 0, 3, 2});
  SceneObject& shard = engine.createObject("Shard");
  shard.transform().setPosition({0.0f, 1.0f, 0.0f});
  auto& mesh = shard.addComponent<MeshCollider>();
  mesh.setConvex(true);
  // No indices are given: the convex shape is built from the points alone.
  mesh.setMesh({{0.3f, 0, 0}, {-0.15f, 0, 0.26f}, {-0.15f, 0, -0.26f}, {0, 0.4f, 0}}, {});
  body(shard);
  run(150);
  // The shard's base lies at local y = 0, so resting flat puts its origin near zero. The lower
  // bound catches sinking through the floor, the upper one a shard left hanging or standing on an
  // edge.
  EXPECT_GT(shard.transform().position().y, -0.05f);
  EXPECT_LT(shard.transform().position().y, 0.1f);
}

}  // namespace
}  // namespace platform
