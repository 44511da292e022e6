// Shapes shared between colliders of one kind and size: the cache hands out one shape per set of
// parameters while a body uses it, and bodies sharing a shape still collide each on its own.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Shape.h"
#include "platform/physics/ShapeCache.h"
#include "platform/physics/SphereCollider.h"
#include "support/QuietOptions.h"

namespace platform {
namespace {

// Four base corners at y -0.5, then the tip at index 4. The tests rely on this order: one moves
// only the tip, another indexes the first three corners as a triangle. The solid is one unit high
// and its centroid lies a quarter of the way up, at y -0.25, not at the origin.
const std::vector<glm::vec3> kPyramid = {{-0.5f, -0.5f, -0.5f},
                                         {0.5f, -0.5f, -0.5f},
                                         {0.5f, -0.5f, 0.5f},
                                         {-0.5f, -0.5f, 0.5f},
                                         {0.0f, 0.5f, 0.0f}};

TEST(ShapeCache, EqualParametersShareAShapeAndOthersDoNot) {
  using Make = std::function<std::shared_ptr<Shape>(ShapeCache&)>;
  std::vector<glm::vec3> moved = kPyramid;
  // A tip only 0.0001 higher must already count as another hull.
  moved[4].y = 0.5001f;
  const std::vector<std::uint32_t> triangle = {0, 1, 2};
  // The same corners wound the other way, so the index order has to be part of what the cache
  // compares.
  const std::vector<std::uint32_t> turned = {0, 2, 1};
  struct Case {
    std::string name;
    Make first;
    Make same;
    Make other;
  };
  const std::vector<Case> cases = {
      {"box",
       [](ShapeCache& c) {
         return c.box({1, 2, 3});
       },
       [](ShapeCache& c) {
         return c.box({-1, 2, -3});
       },  // the size, not the sign, counts
       [](ShapeCache& c) {
         return c.box({1, 2, 3.001f});
       }},
      {"sphere", [](ShapeCache& c) { return c.sphere(0.5f); },
       [](ShapeCache& c) { return c.sphere(0.5f); }, [](ShapeCache& c) { return c.sphere(0.25f); }},
      {"capsule", [](ShapeCache& c) { return c.capsule(0.5f, 2.0f, 1); },
       [](ShapeCache& c) { return c.capsule(0.5f, 2.0f, 1); },
       [](ShapeCache& c) { return c.capsule(0.5f, 2.0f, 2); }},
      {"hull", [](ShapeCache& c) { return c.convexHull(kPyramid); },
       [](ShapeCache& c) { return c.convexHull(kPyramid); },
       [&](ShapeCache& c) { return c.convexHull(moved); }},
      {"mesh", [&](ShapeCache& c) { return c.triangleMesh(kPyramid, triangle); },
       [&](ShapeCache& c) { return c.triangleMesh(kPyramid, triangle); },
       [&](ShapeCache& c) { return c.triangleMesh(kPyramid, turned); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ShapeCache cache;
    // Held until the end of the loop body: the cache does not keep a shape alive, so without this
    // the next call would build a new one instead of finding it.
    const auto first = k.first(cache);
    EXPECT_EQ(k.same(cache), first);
    const auto other = k.other(cache);
    EXPECT_NE(other, first);
    // `first` and `other` are the two live shapes; the repeated request added no entry.
    EXPECT_EQ(cache.size(), 2u);
  }
  // A sphere and a box of the same numbers are different shapes.
  ShapeCache cache;
  // Both temporaries live until the end of the statement, so one's address cannot be reused for
  // the other.
  EXPECT_NE(cache.sphere(1.0f), cache.box({1.0f, 0.0f, 0.0f}));
}

TEST(ShapeCache, ShapeNoLongerUsedIsBuiltAgain) {
  ShapeCache cache;
  // The returned owner is a temporary that dies with this statement, which leaves only the weak
  // pointer.
  std::weak_ptr<Shape> gone = cache.convexHull(kPyramid);
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(cache.size(), 0u);
  const auto again = cache.convexHull(kPyramid);
  EXPECT_EQ(again->kind(), Shape::Kind::ConvexHull);
  EXPECT_EQ(cache.size(), 1u);
  // Bad parameters still fail as they do uncached, and leave nothing behind.
  EXPECT_THROW(cache.capsule(0.5f, 2.0f, 3), std::invalid_argument);
  EXPECT_THROW(cache.convexHull({}), std::invalid_argument);
  // The one counted shape is the hull still held by `again`.
  EXPECT_EQ(cache.size(), 1u);
}

TEST(ShapeCache, RecentredShapeIsMadeOnceForAllItsBodies) {
  const auto hull = Shape::convexHull(kPyramid);
  // Keeping this pointer keeps the recentred shape alive, so the next line compares against a live
  // object.
  const auto centred = hull->recentredOnCentroid();
  EXPECT_EQ(hull->recentredOnCentroid(), centred);
  EXPECT_EQ(centred->kind(), Shape::Kind::Compound);
  EXPECT_NEAR(glm::length(centred->centroid()), 0.0f, 1e-6f);
}

class SharedShapesInTheWorld : public ::testing::Test {
 protected:
  SharedShapesInTheWorld() {
    engine.createScene("Test");
    physics = &engine.addModule<PhysicsWorld>();
    SceneObject& floor = engine.createObject("Floor");
    // Half the floor's height of 1 below zero puts its top at y 0.
    floor.transform().setPosition({0.0f, -0.5f, 0.0f});
    floor.addComponent<BoxCollider>().setSize({40.0f, 1.0f, 40.0f});
  }
  // A kinematic glass pyramid (as the target template) with a ball dropped on its tip.
  Rigidbody& pyramid(float x, float scale) {
    SceneObject& o = engine.createObject("Pyramid");
    // Lifts the pyramid so its base rests at y 0: at scale 2 the centre is at 1 and the tip at 2.
    o.transform().setPosition({x, 0.5f * scale, 0.0f});
    o.transform().setLocalScale(glm::vec3(scale));
    auto& mesh = o.addComponent<MeshCollider>();
    mesh.setConvex(true);
    mesh.setVertices(kPyramid);
    Rigidbody& rb = o.addComponent<Rigidbody>();
    rb.setKinematic(true);
    SceneObject& ball = engine.createObject("Ball");
    // With radius 0.1 the ball's underside starts at 2.9, clear of the tips at 1 and 2.
    ball.transform().setPosition({x, 3.0f, 0.0f});
    ball.addComponent<SphereCollider>().setRadius(0.1f);
    balls.push_back(&ball.addComponent<Rigidbody>());
    return rb;
  }
  Engine engine{test_support::quietOptions()};
  PhysicsWorld* physics = nullptr;
  // Not owned; in the order of the `pyramid()` calls, so an index here matches the pyramid made at
  // that step.
  std::vector<Rigidbody*> balls;
};

TEST_F(SharedShapesInTheWorld, SameTargetsShareOneShapeAndEachStillCatchesItsBall) {
  Rigidbody& a = pyramid(-4.0f, 1.0f);
  Rigidbody& b = pyramid(0.0f, 1.0f);
  Rigidbody& big = pyramid(4.0f, 2.0f);
  // The bodies are read below before any frame has run, so pending physics changes are applied
  // here.
  physics->flush();
  EXPECT_EQ(&a.body()->shape(), &b.body()->shape());
  EXPECT_NE(&big.body()->shape(), &a.body()->shape());
  // Two simulated seconds in which the balls fall and settle.
  for (int i = 0; i < 100; ++i) engine.frame(0.02);
  // Each ball stopped on its own pyramid's tip (1 or 2 high), none fell through to the floor.
  EXPECT_NEAR(balls[0]->transform().position().y, balls[1]->transform().position().y, 1e-5f);
  EXPECT_NEAR(balls[0]->transform().position().x, -4.0f, 0.3f);
  // A ball resting on the tip has its centre near 1.1; on the floor it would be near 0.1.
  EXPECT_GT(balls[0]->transform().position().y, 0.9f);
  // Near 2.1 on the doubled pyramid. Had it taken the unscaled shape, its tip would be at 1.5 and
  // the ball near 1.6, so this also catches wrong sharing.
  EXPECT_GT(balls[2]->transform().position().y, 1.9f);
}

}  // namespace
}  // namespace platform
