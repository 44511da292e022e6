// The Bullet layer on its own: bodies, contacts, queries, forces and hinges, without the engine.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Body.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/ExplosionImpulse.h"
#include "platform/physics/Hinge.h"
#include "platform/physics/Shape.h"

namespace platform {
namespace {

// Drives a BulletWorld directly with fixed steps and reads the results from bodies, contact lists
// and queries. Bodies come from createBody as unique_ptrs, and releasing one takes it out of the
// world, so a test must hold a body for as long as it should take part. contactStarts describes
// the latest step only, so counting contacts means reading it after every step. Expected numbers
// are worked out for a step of 1/50 s; another step length would shift the step counts and several
// tolerances.
constexpr float kDt = BulletWorld::kFixedStep;

class BulletWorldTest : public ::testing::Test {
 protected:
  // The defaults give a solid 1 kg body on layer 0, so an impulse on it reads directly as a change
  // of velocity.
  std::unique_ptr<Body> add(BodyType type, std::shared_ptr<Shape> shape, glm::vec3 position,
                            bool trigger = false, int layer = 0, float mass = 1.0f) {
    BodySettings s;
    s.type = type;
    s.shape = std::move(shape);
    s.position = position;
    s.trigger = trigger;
    s.layer = layer;
    s.mass = mass;
    return world.createBody(s);
  }
  // The box reaches 0.5 up from y = -0.5, so its top is at y = 0 and an upright body at rest has
  // its centre at its own half height. Callers must keep the result, since a discarded unique_ptr
  // would remove the floor at once.
  std::unique_ptr<Body> floor() {
    return add(BodyType::Static, Shape::box({20.0f, 0.5f, 20.0f}), {0.0f, -0.5f, 0.0f});
  }
  // Steps n times and counts the contact starts involving `body`.
  int stepCounting(int n, const Body& body, bool trigger) {
    int count = 0;
    for (int i = 0; i < n; ++i) {
      world.step();
      for (const ContactStart& c : world.contactStarts()) {
        // The body may be either side of the pair, because creation order decides which one is
        // `a`.
        if ((c.a == &body || c.b == &body) && c.trigger == trigger) ++count;
      }
    }
    return count;
  }

  BulletWorld world;
};

// Fifty steps of 1/50 s make the second. The stepwise sum is 4.905 * 1.02 = 5.003 m, 0.098 m
// beyond the closed formula, which is why the tolerance is 0.11 and not tighter.
TEST_F(BulletWorldTest, BodyFallsHalfGTSquaredInOneSecond) {
  auto ball = add(BodyType::Dynamic, Shape::sphere(0.5f), {0.0f, 10.0f, 0.0f});
  for (int i = 0; i < 50; ++i) world.step();
  // Bullet integrates velocity first (semi-implicit Euler): 4.905 m * (1 + 1/50).
  EXPECT_NEAR(10.0f - ball->position().y, 4.905f, 0.11f);
  EXPECT_NEAR(ball->velocity().y, -9.81f, 0.01f);
}

TEST_F(BulletWorldTest, TriggerPassReportsOneEnterForEveryPairKind) {
  struct Case {
    const char* name;
    BodyType moverType;
    bool moverTrigger;
    BodyType targetType;
    bool targetTrigger;
    int enters;
  };
  // One trigger in the pair is enough, whichever side has it, as long as one of the two is not
  // static: two static bodies report nothing.
  const Case cases[] = {
      {"kinematic trigger through static box", BodyType::Kinematic, true, BodyType::Static, false,
       1},
      {"kinematic box through static trigger", BodyType::Kinematic, false, BodyType::Static, true,
       1},
      {"kinematic trigger through kinematic box", BodyType::Kinematic, true, BodyType::Kinematic,
       false, 1},
      {"static trigger through static box", BodyType::Static, true, BodyType::Static, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BulletWorld w;
    BodySettings target;
    target.type = c.targetType;
    target.shape = Shape::box({0.5f, 0.5f, 0.5f});
    target.trigger = c.targetTrigger;
    auto box = w.createBody(target);
    BodySettings mover;
    mover.type = c.moverType;
    mover.shape = Shape::sphere(0.25f);
    mover.trigger = c.moverTrigger;
    mover.position = {-3.0f, 0.0f, 0.0f};
    auto probe = w.createBody(mover);
    int enters = 0;
    for (int i = 0; i <= 60; ++i) {
      // From x = -3 to x = +3 through the box, 0.1 m per step.
      const glm::vec3 p(-3.0f + 0.1f * static_cast<float>(i), 0.0f, 0.0f);
      // moveTo gives a kinematic body the velocity of its move; a static body is simply placed
      // with setPose.
      if (c.moverType == BodyType::Kinematic) {
        probe->moveTo(p, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      } else {
        probe->setPose(p, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      }
      w.step();
      // With radius 0.25 and half extent 0.5 the two overlap from about x = -0.7 to 0.7, some 15
      // steps, so reporting a lasting overlap anew on each step would give about 15 enters instead
      // of 1.
      for (const ContactStart& s : w.contactStarts()) {
        EXPECT_TRUE(s.trigger);
        ++enters;
      }
    }
    EXPECT_EQ(enters, c.enters);
  }
}

TEST_F(BulletWorldTest, KinematicTriggerContactCarriesItsVelocity) {
  auto box = add(BodyType::Static, Shape::box({0.5f, 0.5f, 0.5f}), {0.0f, 0.0f, 0.0f});
  auto probe = add(BodyType::Kinematic, Shape::sphere(0.25f), {-1.0f, 0.0f, 0.0f}, true);
  std::vector<ContactStart> seen;
  for (int i = 1; i <= 10 && seen.empty(); ++i) {
    probe->moveTo({-1.0f + 0.1f * static_cast<float>(i), 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f});
    world.step();
    // Copied, because the next step replaces the list; the loop stops at the first contact, with
    // the probe near x = -0.7.
    seen = world.contactStarts();
  }
  ASSERT_EQ(seen.size(), 1u);
  const ContactStart& c = seen[0];
  EXPECT_EQ(c.a, box.get());  // created first
  EXPECT_EQ(c.b, probe.get());
  // 0.1 m in 1/50 s is 5 m/s, although the test set no velocity: it comes from moveTo.
  EXPECT_NEAR(c.velocityB.x, 0.1f / kDt, 1e-3f);
  EXPECT_EQ(c.velocityA, glm::vec3(0.0f));
}

TEST_F(BulletWorldTest, StillKinematicBodySleepsAndWakesWhenMovedAgain) {
  auto ground = floor();
  auto pusher = add(BodyType::Kinematic, Shape::box({0.5f, 0.5f, 0.5f}), {-3.0f, 0.5f, 0.0f});
  auto crate = add(BodyType::Dynamic, Shape::box({0.5f, 0.5f, 0.5f}), {0.0f, 0.5f, 0.0f});
  for (int i = 0; i < 200; ++i) world.step();  // four seconds standing still
  EXPECT_TRUE(pusher->isSleeping());
  EXPECT_TRUE(crate->isSleeping());
  // Moved again, it wakes, carries the velocity of its move and pushes the crate along.
  glm::vec3 at(-3.0f, 0.5f, 0.0f);
  // The pusher starts 2 m short of touching, so at 0.05 m a step it meets the sleeping crate after
  // about 40 steps and has 35 left to push it.
  for (int i = 0; i < 75; ++i) {
    at.x += 0.05f;
    pusher->moveTo(at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    world.step();
    EXPECT_FALSE(pusher->isSleeping());
    EXPECT_NEAR(pusher->velocity().x, 0.05f / kDt, 1e-3f);
  }
  EXPECT_GT(crate->position().x, 0.3f);
}

// A kinematic body that shares a broadphase pair with a dynamic one stays awake, so whatever lies
// on it is woken every step as before kinematic bodies could sleep; with nothing near it sleeps,
// and a body falling onto it wakes it again.
TEST_F(BulletWorldTest, KinematicBodySleepsOnlyWithNothingNearIt) {
  auto platform = add(BodyType::Kinematic, Shape::box({2.0f, 0.25f, 2.0f}), {0.0f, 0.0f, 0.0f});
  auto lone = add(BodyType::Kinematic, Shape::box({0.5f, 0.5f, 0.5f}), {10.0f, 0.0f, 0.0f});
  auto crate = add(BodyType::Dynamic, Shape::box({0.5f, 0.5f, 0.5f}), {0.0f, 1.0f, 0.0f});
  for (int i = 0; i < 300; ++i) world.step();  // six seconds: the crate has long come to rest
  EXPECT_NEAR(crate->position().y, 0.75f, 0.02f);
  EXPECT_FALSE(platform->isSleeping());
  EXPECT_FALSE(crate->isSleeping());
  EXPECT_TRUE(lone->isSleeping());

  // Destroying the crate ends its pair with the platform, and with it the reason the platform
  // stayed awake.
  crate.reset();
  for (int i = 0; i < 150; ++i) world.step();
  EXPECT_TRUE(platform->isSleeping());

  auto dropped = add(BodyType::Dynamic, Shape::sphere(0.25f), {0.5f, 3.0f, 0.0f});
  // Step indices of the first wake and the first touch; -1 means not yet. The check that `woke` is
  // at least 0 matters, as -1 would also pass the comparison with `touched`.
  int woke = -1, touched = -1;
  for (int i = 0; i < 100; ++i) {
    world.step();
    if (woke < 0 && !platform->isSleeping()) woke = i;
    for (const ContactStart& c : world.contactStarts()) {
      if (touched < 0 && (c.a == platform.get() || c.b == platform.get())) touched = i;
    }
  }
  ASSERT_GE(touched, 0);
  EXPECT_GE(woke, 0);
  EXPECT_LE(woke, touched);  // awake by the step the ball reaches it
  EXPECT_NEAR(dropped->position().y, 0.5f, 0.02f);
  EXPECT_FALSE(platform->isSleeping());
}

// A kinematic body left to sleep and one kept awake in the same place give the same motion to
// everything around them, to the bit: the broadphase sees both alike.
TEST(BulletWorldSleep, ASleepingKinematicBodyChangesNoMotionAround) {
  // Builds the same scene in the same order on each call, so that keepAwake is the only difference
  // between the runs; another creation order could alter the solver's arithmetic by itself.
  auto run = [](bool keepAwake) {
    BulletWorld w;
    const glm::quat still(1.0f, 0.0f, 0.0f, 0.0f);
    BodySettings ground;
    ground.shape = Shape::box({20.0f, 0.5f, 20.0f});
    ground.position = {0.0f, -0.5f, 0.0f};
    auto floorBody = w.createBody(ground);
    std::vector<std::unique_ptr<Body>> posts, boxes;
    for (int i = 0; i < 6; ++i) {
      BodySettings k;
      k.type = BodyType::Kinematic;
      k.shape = Shape::box({0.3f, 1.0f, 0.3f});
      k.position = {-5.0f + 2.0f * static_cast<float>(i), 1.0f, 3.0f};
      posts.push_back(w.createBody(k));
    }
    std::vector<glm::vec3> trace;
    for (int step = 0; step < 500; ++step) {
      // One box every 25 steps, 16 in all: the last is dropped at step 375, leaving 124 more steps
      // to settle.
      if (step % 25 == 0 && boxes.size() < 16) {
        // Boxes rain down, the later ones onto and between the posts.
        const float n = static_cast<float>(boxes.size());
        BodySettings d;
        d.type = BodyType::Dynamic;
        d.shape = Shape::box({0.25f, 0.25f, 0.25f});
        // The first eight fall at z between -2 and -1.3, clear of the posts; boxes 8 to 15 fall at
        // z = 3, the row where the posts stand, with x from 0.6 to 5.5.
        d.position = {-5.0f + 0.7f * n, 4.0f, boxes.size() < 8 ? -2.0f + 0.1f * n : 3.0f};
        d.rotation = glm::angleAxis(0.3f * n, glm::normalize(glm::vec3(1.0f, 2.0f, 0.5f)));
        boxes.push_back(w.createBody(d));
      }
      if (keepAwake) {
        // A move to the post's own place: it shifts nothing and is there only to keep the post
        // awake.
        for (auto& p : posts) p->moveTo(p->position(), still);
      }
      w.step();
    }
    for (auto& b : boxes) trace.push_back(b->position());
    return trace;
  };
  const std::vector<glm::vec3> slept = run(false), awake = run(true);
  ASSERT_EQ(slept.size(), awake.size());
  for (std::size_t i = 0; i < slept.size(); ++i) {
    EXPECT_EQ(slept[i], awake[i]) << "box " << i;
  }
}

// A start is reported when contact begins and not while it lasts, so 150 steps with a long rest
// still count one. Raising the box breaks the contact, which is what allows the second start.
TEST_F(BulletWorldTest, CollisionEnterOncePerContactStart) {
  auto ground = floor();
  auto box = add(BodyType::Dynamic, Shape::box({0.5f, 0.5f, 0.5f}), {0.0f, 2.0f, 0.0f});
  // Falls, lands, rests for two seconds: one enter.
  EXPECT_EQ(stepCounting(150, *box, false), 1);
  EXPECT_NEAR(box->position().y, 0.5f, 0.02f);
  // Lifted and dropped again: a second enter.
  box->setPose({0.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f});
  box->setVelocity({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(stepCounting(150, *box, false), 1);
}

TEST_F(BulletWorldTest, CollisionEnterReportsImpactVelocity) {
  // A ball made dynamic, one set free from kinematic (a target let go), one switched back and
  // forth: each reports the velocity it had when it touched.
  const std::vector<std::vector<BodyType>> histories = {
      {BodyType::Dynamic},
      {BodyType::Kinematic, BodyType::Dynamic},
      {BodyType::Dynamic, BodyType::Kinematic, BodyType::Dynamic},
  };
  for (const auto& history : histories) {
    SCOPED_TRACE(history.size());
    auto ground = floor();
    auto ball = add(history.front(), Shape::sphere(0.5f), {0.0f, 5.5f, 0.0f});
    // The first entry repeats the type the ball was made with; the later ones are the switches
    // under test.
    for (BodyType type : history) ball->setType(type);
    for (int i = 0; i < 100; ++i) {
      world.step();
      // Leaves at the first landing, while contactStarts still holds it; one more step would
      // replace the list.
      if (!world.contactStarts().empty()) break;
    }
    ASSERT_EQ(world.contactStarts().size(), 1u);
    const ContactStart& c = world.contactStarts()[0];
    EXPECT_FALSE(c.trigger);
    EXPECT_EQ(c.b, ball.get());
    // Fell ~5 m: about sqrt(2 g h) = 9.9 m/s downwards when it touched.
    EXPECT_NEAR(c.velocityB.y, -9.9f, 0.5f);
    EXPECT_NEAR(c.normal.y, -1.0f, 1e-3f);  // on the ball, pointing at the ground
  }
}

TEST_F(BulletWorldTest, LayerMatrixLetsBodiesPassThrough) {
  auto ground = floor();
  auto box = add(BodyType::Dynamic, Shape::box({0.5f, 0.5f, 0.5f}), {0.0f, 1.0f, 0.0f}, false, 8);
  world.setLayerCollision(0, 8, false);
  EXPECT_EQ(stepCounting(50, *box, false), 0);
  // With the pair of layers off, one second of falling takes the box from 1.0 to about -4.
  EXPECT_LT(box->position().y, -1.0f);
  world.setLayerCollision(0, 8, true);
  box->setPose({0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f});
  EXPECT_EQ(stepCounting(50, *box, false), 1);
}

TEST_F(BulletWorldTest, RaycastHonoursMasksTriggersAndDistance) {
  auto near = add(BodyType::Static, Shape::box({1.0f, 1.0f, 0.1f}), {0.0f, 0.0f, 5.0f}, false, 2);
  auto trigger = add(BodyType::Static, Shape::box({1.0f, 1.0f, 0.1f}), {0.0f, 0.0f, 7.0f}, true, 0);
  auto far = add(BodyType::Static, Shape::box({1.0f, 1.0f, 0.1f}), {0.0f, 0.0f, 10.0f}, false, 4);
  struct Case {
    const char* name;
    std::uint32_t mask;
    QueryTriggers triggers;
    float distance;
    Body* expected;
  };
  const Case cases[] = {
      {"default mask skips layer 2", kDefaultRaycastLayers, QueryTriggers::UseGlobal, 100.0f,
       trigger.get()},
      {"triggers ignored", kDefaultRaycastLayers, QueryTriggers::Ignore, 100.0f, far.get()},
      {"explicit layer 2", 1u << 2, QueryTriggers::UseGlobal, 100.0f, near.get()},
      {"only layer 4", 1u << 4, QueryTriggers::UseGlobal, 100.0f, far.get()},
      {"too short", kAllLayers, QueryTriggers::UseGlobal, 4.5f, nullptr},
      {"no layer", 0u, QueryTriggers::UseGlobal, 100.0f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The direction has length 2, yet distances count in world units: the limit of 4.5 stops short
    // of the near box's face at 4.9.
    const auto hit =
        world.raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, c.distance, c.mask, c.triggers);
    ASSERT_EQ(hit.has_value(), c.expected != nullptr);
    if (!hit) continue;
    EXPECT_EQ(hit->body, c.expected);
    // The front face is 0.1 nearer than the centre: 4.9, 6.9 or 9.9. The ray starts at the origin
    // and runs along z, so the point's z equals the distance.
    EXPECT_NEAR(hit->distance, c.expected->position().z - 0.1f, 1e-3f);
    EXPECT_NEAR(hit->point.z, hit->distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  }
}

TEST_F(BulletWorldTest, RaycastNamesTheCompoundPartHit) {
  auto shape = Shape::compound({{Shape::box({0.5f, 0.5f, 0.5f}), {-2.0f, 0.0f, 0.0f}},
                                {Shape::sphere(0.5f), {2.0f, 0.0f, 0.0f}}});
  auto body = add(BodyType::Kinematic, shape, {0.0f, 0.0f, 5.0f});
  const auto left = world.raycast({-2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 10.0f);
  const auto right = world.raycast({2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 10.0f);
  ASSERT_TRUE(left && right);
  // Part numbers follow the order in the compound's list: the box is 0, the sphere 1.
  EXPECT_EQ(left->part, 0);
  EXPECT_EQ(right->part, 1);
  EXPECT_NEAR(right->distance, 4.5f, 1e-3f);
}

TEST_F(BulletWorldTest, OverlapSphereOrderFollowsCreation) {
  // Created left to right in x but placed in scrambled order; results follow creation.
  const float xs[] = {3.0f, -2.0f, 0.0f, 1.5f, -3.5f};
  std::vector<std::unique_ptr<Body>> bodies;
  for (float x : xs) bodies.push_back(add(BodyType::Static, Shape::sphere(0.4f), {x, 0.0f, 0.0f}));
  auto outside = add(BodyType::Static, Shape::sphere(0.4f), {9.0f, 0.0f, 0.0f});
  auto layered = add(BodyType::Static, Shape::sphere(0.4f), {0.5f, 0.0f, 0.0f}, false, 5);
  for (int round = 0; round < 3; ++round) {
    // The mask leaves out layer 5, so `layered` is not found although it lies within the radius;
    // `outside` begins at x = 8.6, beyond it.
    const auto found = world.overlapSphere({0.0f, 0.0f, 0.0f}, 4.0f, ~(1u << 5));
    ASSERT_EQ(found.size(), bodies.size());
    for (std::size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i].body, bodies[i].get());
    // Moving them about does not change the order.
    bodies[round]->setPose({-xs[round] * 0.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f});
  }
  EXPECT_EQ(world.overlapSphere({0.5f, 0.0f, 0.0f}, 0.1f, 1u << 5).size(), 1u);
}

TEST(ExplosionImpulseTest, FalloffDirectionAndLift) {
  struct Case {
    const char* name;
    glm::vec3 closest;
    bool inside;
    float radius;
    float lift;
    bool applies;
    glm::vec3 impulse;
  };
  // The blast sits at the origin, 4 from the closest point and 5 from the centre of mass, and the
  // falloff uses the distance that fits the case: 10 * (1 - 4/8) = 5 from outside, 10 * (1 - 5/10)
  // = 5 from inside.
  const glm::vec3 com(0.0f, 0.0f, 5.0f);
  const float f = 10.0f;
  const Case cases[] = {
      {"reach 0: full strength at any distance",
       {0.0f, 0.0f, 4.0f},
       false,
       0.0f,
       0.0f,
       true,
       {0.0f, 0.0f, 10.0f}},
      {"inside the reach: linear falloff",
       {0.0f, 0.0f, 4.0f},
       false,
       8.0f,
       0.0f,
       true,
       {0.0f, 0.0f, 10.0f * (1.0f - 4.0f / 8.0f)}},
      {"outside the reach: nothing", {0.0f, 0.0f, 4.0f}, false, 3.0f, 0.0f, false, {}},
      {"centre inside the collider: from the centre of mass",
       {},
       true,
       10.0f,
       0.0f,
       true,
       {0.0f, 0.0f, 10.0f * 0.5f}},
      {"lift tilts the push upwards",
       {0.0f, 0.0f, 4.0f},
       false,
       8.0f,
       4.0f,
       true,
       glm::vec3(0.0f, 4.0f, 4.0f) / std::sqrt(32.0f) * 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lift lowers the point the push comes from, but not the distance used for the falloff: the
    // direction is (0, 4, 4) normalised, and the strength is still 5 at distance 4 of reach 8.
    const auto push =
        explosionImpulse(c.closest, c.inside, com, f, glm::vec3(0.0f), c.radius, c.lift);
    ASSERT_EQ(push.has_value(), c.applies);
    if (!push) continue;
    EXPECT_NEAR(glm::length(push->impulse - c.impulse), 0.0f, 1e-4f);
    EXPECT_EQ(push->point, c.inside ? com : c.closest);
  }
}

TEST_F(BulletWorldTest, ExplosionPushesAtTheClosestPointOfEachShape) {
  world.setGravity(glm::vec3(0.0f));
  const glm::vec3 tetra[] = {
      {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  struct Case {
    const char* name;
    std::shared_ptr<Shape> shape;
    glm::vec3 centre;   // explosion centre
    glm::vec3 closest;  // expected closest point (body at the origin)
  };
  const Case cases[] = {
      {"box face", Shape::box({0.5f, 0.5f, 0.5f}), {0.0f, -2.0f, 0.0f}, {0.0f, -0.5f, 0.0f}},
      {"box corner", Shape::box({0.5f, 0.5f, 0.5f}), {2.0f, 2.0f, 2.0f}, {0.5f, 0.5f, 0.5f}},
      {"sphere", Shape::sphere(0.5f), {3.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}},
      {"capsule cap", Shape::capsule(0.25f, 2.0f, 1), {0.0f, 3.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
      {"capsule side", Shape::capsule(0.25f, 2.0f, 1), {2.0f, 0.5f, 0.0f}, {0.25f, 0.5f, 0.0f}},
      {"hull vertex", Shape::convexHull(tetra), {-2.0f, -2.0f, -2.0f}, {0.0f, 0.0f, 0.0f}},
      {"hull face", Shape::convexHull(tetra), {2.0f, 2.0f, 2.0f}, glm::vec3(1.0f / 3.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto body = add(BodyType::Dynamic, c.shape, glm::vec3(0.0f), false, 0, 2.0f);
    // Starts as true so that the check below fails if closestPoint leaves it unset.
    bool inside = true;
    const glm::vec3 p = body->closestPoint(c.centre, inside);
    EXPECT_FALSE(inside);
    // Hulls carry Bullet's collision margin (a tenth of their smallest half extent).
    const float tolerance = c.shape->kind() == Shape::Kind::ConvexHull ? 0.06f : 1e-4f;
    EXPECT_LT(glm::length(p - c.closest), tolerance) << p.x << " " << p.y << " " << p.z;
    ASSERT_TRUE(body->applyExplosion(100.0f, c.centre, 0.0f, 0.0f));
    // Reach 0 means full strength, and 100 on 2 kg gives 50 m/s. The direction uses the measured
    // p, so the hull's margin does not upset this check.
    const glm::vec3 expected = glm::normalize(p - c.centre) * 100.0f / 2.0f;
    EXPECT_LT(glm::length(body->velocity() - expected), 1e-3f);
  }
  // An off-centre push spins the body; from inside it pushes the centre of mass without spin.
  auto box = add(BodyType::Dynamic, Shape::box({0.5f, 0.5f, 0.5f}), glm::vec3(0.0f));
  // The closest point is (0.5, 0.2, 0) and the push runs along -x, 0.2 above the centre of mass;
  // that lever arm makes the spin.
  ASSERT_TRUE(box->applyExplosion(10.0f, {2.0f, 0.2f, 0.0f}, 0.0f, 0.0f));
  EXPECT_GT(glm::length(box->angularVelocity()), 0.1f);
  auto other = add(BodyType::Dynamic, Shape::box({0.5f, 0.5f, 0.5f}), glm::vec3(0.0f));
  // The blast is 0.224 from the centre of mass with a reach of 1, so the 1 kg box gets 10 * 0.776
  // = 7.76 m/s.
  ASSERT_TRUE(other->applyExplosion(10.0f, {0.1f, 0.2f, 0.0f}, 1.0f, 0.0f));
  EXPECT_LT(glm::length(other->angularVelocity()), 1e-5f);
  EXPECT_NEAR(glm::length(other->velocity()),
              10.0f * (1.0f - glm::length(glm::vec3(0.1f, 0.2f, 0.0f))), 1e-3f);
}

TEST_F(BulletWorldTest, DragVelocityConstraintsAndRelativeTorque) {
  world.setGravity(glm::vec3(0.0f));
  auto body = add(BodyType::Dynamic, Shape::box({0.5f, 0.5f, 0.5f}), glm::vec3(0.0f));
  body->setDrag(2.0f);
  body->setVelocity({10.0f, 0.0f, 0.0f});
  world.step();
  // Drag acts as a division: 10 / (1 + 2/50) = 9.615 after one step.
  EXPECT_NEAR(body->velocity().x, 10.0f / (1.0f + 2.0f * kDt), 1e-3f);

  body->setDrag(0.0f);
  body->setFreeze({true, false, false}, {false, false, false});
  body->applyCentralImpulse({5.0f, 5.0f, 0.0f});
  world.step();
  // The frozen axis loses both the impulse and the speed left from the drag check, exactly to
  // zero; y keeps the 5 m/s its impulse gave 1 kg.
  EXPECT_EQ(body->velocity().x, 0.0f);
  EXPECT_NEAR(body->velocity().y, 5.0f, 1e-4f);

  // Turned 90 degrees about y, the body's own x axis is the world's -z.
  auto spinner = add(BodyType::Dynamic, Shape::sphere(0.5f), {5.0f, 0.0f, 0.0f});
  spinner->setPose({5.0f, 0.0f, 0.0f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  spinner->applyRelativeTorqueImpulse({1.0f, 0.0f, 0.0f});
  const glm::vec3 w = spinner->angularVelocity();
  EXPECT_NEAR(w.x, 0.0f, 1e-4f);
  EXPECT_LT(w.z, -0.1f);
}

TEST_F(BulletWorldTest, HingeChainHoldsAWeight) {
  // Five 0.5 m links hanging from a world hinge at y = 10, a 20 kg ball at the end.
  std::vector<std::unique_ptr<Body>> links;
  std::vector<std::unique_ptr<Hinge>> hinges;
  const glm::vec3 axis(0.0f, 0.0f, 1.0f);
  for (int i = 0; i < 5; ++i) {
    // Link centres run from 9.75 down to 7.75, so the last link ends at 7.5 and the ball's centre
    // hangs at 7.3, which is the 2.7 m checked below.
    const float y = 10.0f - 0.25f - 0.5f * static_cast<float>(i);
    links.push_back(add(BodyType::Dynamic, Shape::box({0.05f, 0.25f, 0.05f}), {0.0f, y, 0.0f}));
    // A null second body pins the first link to the world. The vector holds pointers, so its
    // growth does not move a body that a hinge refers to.
    Body* above = i == 0 ? nullptr : links[i - 1].get();
    hinges.push_back(std::make_unique<Hinge>(*links[i], above, glm::vec3(0.0f, 0.25f, 0.0f), axis));
  }
  auto weight =
      add(BodyType::Dynamic, Shape::sphere(0.2f), {0.0f, 7.5f - 0.2f, 0.0f}, false, 0, 20.0f);
  hinges.push_back(
      std::make_unique<Hinge>(*weight, links.back().get(), glm::vec3(0.0f, 0.2f, 0.0f), axis));
  weight->applyCentralImpulse({20.0f, 0.0f, 0.0f});  // a swing, so the joints work
  for (int i = 0; i < 250; ++i) world.step();
  // Still 2.7 m from the top hinge (the links stretch a little as it swings), swinging below it.
  const float reach = glm::length(weight->centreOfMass() - glm::vec3(0.0f, 10.0f, 0.0f));
  EXPECT_NEAR(reach, 2.7f, 0.08f);
  EXPECT_GT(10.0f - weight->centreOfMass().y, 2.0f);
  for (const auto& h : hinges) EXPECT_TRUE(h->active());
  // Freed from the top, it all falls.
  hinges.front().reset();
  // One second of free fall is about 5 m, which takes the ball from about 7.3 to well under the
  // bound.
  for (int i = 0; i < 50; ++i) world.step();
  EXPECT_LT(weight->centreOfMass().y, 5.0f);
}

TEST_F(BulletWorldTest, HingeSpringTurnsToTarget) {
  world.setGravity(glm::vec3(0.0f));
  auto door = add(BodyType::Dynamic, Shape::box({0.5f, 1.0f, 0.05f}), {0.5f, 0.0f, 0.0f});
  // The anchor is in the door's own space: its edge at x = -0.5, which lies at the world origin.
  Hinge hinge(*door, nullptr, {-0.5f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  hinge.setSpring(true, HingeSpring{50.0f, 5.0f, 45.0f});
  for (int i = 0; i < 300; ++i) world.step();
  // Only the size of the angle is checked, so either turning sense passes.
  EXPECT_NEAR(std::abs(hinge.angle()), 45.0f, 2.0f);
  // The anchor stays where it was.
  bool inside = false;
  EXPECT_LT(glm::length(door->closestPoint(glm::vec3(0.0f), inside) - glm::vec3(0.0f)), 0.01f);
}

TEST_F(BulletWorldTest, DestroyingABodyDetachesItsHinges) {
  auto a = add(BodyType::Dynamic, Shape::sphere(0.2f), {0.0f, 1.0f, 0.0f});
  auto b = add(BodyType::Dynamic, Shape::sphere(0.2f), {0.0f, 0.0f, 0.0f});
  Hinge hinge(*b, a.get(), {0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f});
  EXPECT_TRUE(hinge.active());
  // Disabling one body only suspends the hinge, as enabling it brings the hinge back; destroying
  // the body ends it while the Hinge object itself lives on.
  a->setEnabled(false);
  EXPECT_FALSE(hinge.active());
  a->setEnabled(true);
  EXPECT_TRUE(hinge.active());
  a.reset();
  EXPECT_FALSE(hinge.active());
  world.step();  // no dangling body in the solver
}

TEST_F(BulletWorldTest, OffsetShapeKeepsOwnerPoseAndCentreOfMass) {
  // A hull whose points sit off the owner's origin: the body turns about its centroid but
  // reports the owner's pose.
  const glm::vec3 cube[] = {{2, 0, 0}, {3, 0, 0}, {2, 1, 0}, {3, 1, 0},
                            {2, 0, 1}, {3, 0, 1}, {2, 1, 1}, {3, 1, 1}};
  // The corners' centroid is (2.5, 0.5, 0.5) from the owner's origin, so with the owner at (1, 2,
  // 3) the centre of mass is (3.5, 2.5, 3.5), while position() still gives (1, 2, 3).
  auto body = add(BodyType::Dynamic, Shape::convexHull(cube), {1.0f, 2.0f, 3.0f});
  EXPECT_LT(glm::length(body->position() - glm::vec3(1.0f, 2.0f, 3.0f)), 1e-5f);
  EXPECT_LT(glm::length(body->centreOfMass() - glm::vec3(3.5f, 2.5f, 3.5f)), 1e-4f);
}

}  // namespace
}  // namespace platform
