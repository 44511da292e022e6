// Transforms: Euler angles (degrees, z then x then y, left-handed, +z forward), world and local
// poses through parents, and reparenting with or without keeping the world pose.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/Probe.h"
#include "platform/core/Transform.h"

using namespace platform;

namespace {

// Checks rotations by what they do to an axis vector, and hierarchy poses by reaching the same
// answer along two routes. The Euler tests need no engine; the rest share a fixture whose parent
// has an offset, a quarter turn and a scale of 2, so a step taken in the wrong space or order
// lands somewhere clearly different. Cached matrices are compared with a product rebuilt from the
// local ones, after a fixed sequence of changes to the child and its ancestors.
constexpr glm::vec3 kForward{0, 0, 1}, kRight{1, 0, 0}, kUp{0, 1, 0};

void expectNear(const glm::vec3& a, const glm::vec3& b, const std::string& what,
                float eps = 1e-4f) {
  EXPECT_LT(glm::distance(a, b), eps) << what << ": (" << a.x << ", " << a.y << ", " << a.z
                                      << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

TEST(EulerAngles, TurnAxesTheWayTheGameExpects) {
  struct Case {
    glm::vec3 euler, axis, expected;
  };
  const Case cases[] = {
      {{0, 90, 0}, kForward, kRight},    // yaw right
      {{90, 0, 0}, kForward, -kUp},      // pitch down
      {{0, 0, 90}, kRight, kUp},         // roll
      {{0, -90, 0}, kForward, -kRight},  // yaw left
      // z, then x, then y, about the parent's axes:
      {{90, 90, 0}, kRight, -kForward},  // x first would give up
      {{0, 90, 90}, kRight, kUp},        // y first would give -forward
      {{90, 0, 90}, kUp, -kRight},       // x first would give forward
  };
  for (const Case& c : cases) {
    // Each rotation is judged by where it sends one axis. For {90, 90, 0} on +x, the turn about x
    // leaves the vector alone and the turn about y then sends it to -z.
    expectNear(quatFromEuler(c.euler) * c.axis, c.expected,
               "euler " + std::to_string(c.euler.x) + "," + std::to_string(c.euler.y) + "," +
                   std::to_string(c.euler.z));
  }
}

float angleDistance(float a, float b) {
  // Folds full turns away, then takes the shorter way round: 359.99 against 0 gives d = 359.99 and
  // a result of 0.01, where a plain difference would fail the round trip.
  const float d = std::fmod(std::fabs(a - b), 360.f);
  return std::min(d, 360.f - d);
}

TEST(EulerAngles, RoundTripThroughAQuaternion) {
  // The last two look straight down and straight up, where the roll folds into the yaw.
  const glm::vec3 cases[] = {{0, 0, 0},    {10, 20, 30},    {0, 90, 0},   {45, 0, 0},
                             {330, 0, 0},  {80, 200, 350},  {0, 0, 270},  {300, 45, 10},
                             {89, 179, 1}, {271, 359, 359}, {15, 0, 180}, {0, 181, 0},
                             {90, 30, 0},  {270, 300, 0}};
  // Comparing angle by angle works only for pitches within 90 degrees of level, as in this list:
  // (100, 0, 0) is the same rotation as (80, 180, 180), so it could come back in other numbers.
  for (const glm::vec3& e : cases) {
    const glm::vec3 back = eulerFromQuat(quatFromEuler(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_LT(angleDistance(back[i], e[i]), 1e-2f)
          << "axis " << i << " of (" << e.x << ", " << e.y << ", " << e.z << ") came back as ("
          << back.x << ", " << back.y << ", " << back.z << ")";
      // angleDistance would accept -0.001 or 360 in place of 0, so the range needs its own checks.
      EXPECT_GE(back[i], 0.f);
      EXPECT_LT(back[i], 360.f);
    }
  }
  // Angles outside [0, 360) come back in range, as the same rotation.
  const glm::vec3 wrapped = eulerFromQuat(quatFromEuler({-30, 400, -90}));
  EXPECT_LT(angleDistance(wrapped.x, 330), 1e-2f);
  EXPECT_LT(angleDistance(wrapped.y, 40), 1e-2f);
  EXPECT_LT(angleDistance(wrapped.z, 270), 1e-2f);
}

struct Transforms : ::testing::Test {
  // The references below bind in declaration order, so the engine must come first, then the
  // objects, then their transforms.
  Engine engine{core_test::quietEngine()};
  SceneObject& parent = engine.createObject("Parent");
  SceneObject& child = engine.createObject("Child", &parent.transform());
  Transform& p = parent.transform();
  Transform& c = child.transform();
  void SetUp() override {
    // Together these three settings map a child's local (x, y, z) to the world point (1 + 2z, 2 +
    // 2y, 3 - 2x).
    p.setLocalPosition({1, 2, 3});
    p.setLocalEulerAngles({0, 90, 0});
    p.setLocalScale({2, 2, 2});
  }
};

TEST_F(Transforms, WorldAndLocalThroughAParent) {
  c.setLocalPosition({1, 0, 0});
  // Scaled by 2, turned right by 90 degrees (+x becomes -z), moved by the parent's position.
  expectNear(c.position(), {1, 2, 1}, "child world position");
  expectNear(c.forward(), kRight, "child forward");
  expectNear(c.lossyScale(), {2, 2, 2}, "child scale");

  // By the mapping in SetUp this world point is local (-2, 2, 2); the next checks go through the
  // parent both ways.
  c.setPosition({5, 6, 7});
  expectNear(c.position(), {5, 6, 7}, "world position set");
  expectNear(p.transformPoint(c.localPosition()), {5, 6, 7}, "parent transformPoint");
  expectNear(p.inverseTransformPoint({5, 6, 7}), c.localPosition(), "inverseTransformPoint");

  const glm::quat q = quatFromEuler({10, 20, 30});
  c.setRotation(q);
  // q and -q are the same rotation, hence the absolute value; the bound allows about half a degree
  // of error.
  EXPECT_GT(std::fabs(glm::dot(c.rotation(), q)), 1 - 1e-5f);
  // The parent's turn is about y, the last axis applied, so only y changes: 20 - 90 = -70,
  // reported as 290.
  expectNear(c.localEulerAngles(), {10, 290, 30}, "local angles under a parent turned by 90");
  expectNear(c.eulerAngles(), {10, 20, 30}, "world angles");

  expectNear(c.transformDirection(kForward), c.forward(), "transformDirection");
  expectNear(c.inverseTransformDirection(c.up()), kUp, "inverseTransformDirection");
  const glm::vec4 viaMatrix = c.localToWorldMatrix() * glm::vec4(0, 0, 0, 1);
  expectNear(glm::vec3(viaMatrix), c.position(), "matrix and position agree");
}

TEST_F(Transforms, SetParentKeepsTheWorldPoseOrTheLocalOne) {
  SceneObject& other = engine.createObject("Other");
  Transform& o = other.transform();
  o.setLocalPosition({-4, 0, 2});
  o.setLocalEulerAngles({30, 0, 45});
  o.setLocalScale({1, 0.5f, 4});
  c.setLocalPosition({1, 1, 1});
  c.setLocalEulerAngles({0, 45, 0});

  const glm::vec3 worldPos = c.position();
  const glm::quat worldRot = c.rotation();
  const glm::vec3 worldScale = c.lossyScale();
  c.setParent(&o);
  EXPECT_EQ(c.parent(), &o);
  EXPECT_EQ(child.parent(), &other);
  expectNear(c.position(), worldPos, "world position kept");
  EXPECT_GT(std::fabs(glm::dot(c.rotation(), worldRot)), 1 - 1e-5f);
  expectNear(c.lossyScale(), worldScale, "world scale kept (axis-aligned case)");

  const glm::vec3 local = c.localPosition();
  c.setParent(&p, /*keepWorldPose=*/false);
  expectNear(c.localPosition(), local, "local position kept");
  EXPECT_EQ(p.childCount(), 1);
  EXPECT_EQ(o.childCount(), 0);

  // To the root and back.
  c.setParent(nullptr);
  EXPECT_EQ(child.parent(), nullptr);
  expectNear(c.position(), c.localPosition(), "a root's local pose is its world pose");
}

TEST_F(Transforms, ParentingUnderItsOwnDescendantIsRefused) {
  // Accepting this would close a loop, and a walk up the parents like the one in `fresh` below
  // would not end. The refusal is logged and both links stay as they were.
  p.setParent(&c);
  EXPECT_EQ(parent.parent(), nullptr);
  EXPECT_EQ(child.parent(), &parent);
  EXPECT_TRUE(engine.log().contains("Cannot parent 'Parent' under its own descendant"));
}

TEST_F(Transforms, MovesAlongItsOwnAxesOrTheWorlds) {
  c.setLocalPosition({0, 0, 0});
  c.setLocalRotation(glm::quat(1, 0, 0, 0));
  const glm::vec3 start = c.position();
  c.translate({0, 0, 1});  // own forward is the world's right
  // The step is one unit long, not two: the parent's scale does not stretch it.
  expectNear(c.position(), start + kRight, "translate in own axes");
  c.translate({0, 0, 1}, Space::World);
  expectNear(c.position(), start + kRight + kForward, "translate in world axes");
  c.rotate({0, 90, 0});
  expectNear(c.forward(), -kForward, "rotate about own axes adds to the heading");
}

TEST_F(Transforms, ChangeCountGrowsWhenAnAncestorMoves) {
  const auto before = c.changeCount();
  p.setLocalPosition({0, 0, 0});
  EXPECT_GT(c.changeCount(), before);
  const auto mid = c.changeCount();
  // A mover outside the child's chain must leave its count alone, so the count cannot be one
  // shared by the whole engine.
  engine.createObject("Unrelated").transform().setLocalPosition({1, 1, 1});
  EXPECT_EQ(c.changeCount(), mid);
}

TEST_F(Transforms, WorldMatrixFollowsEveryChangeAlongTheChain) {
  // Asked again after each change, the (cached) matrix equals one composed from scratch.
  SceneObject& other = engine.createObject("Other");
  auto fresh = [&] {
    glm::mat4 m = c.localMatrix();
    // Climbs from the child to the root, multiplying each parent's matrix on the left. Float
    // products can round differently when grouped differently, and the comparisons below are
    // exact.
    for (const Transform* a = c.parent(); a; a = a->parent()) m = a->localMatrix() * m;
    return m;
  };
  // Order matters: `other` becomes the child's parent before it goes under p, which makes p the
  // grandparent that the next entry moves.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"unchanged", [] {}},
      {"own position",
       [&] {
         c.setLocalPosition({3, 0, 1});
       }},
      {"parent rotation",
       [&] {
         p.setLocalEulerAngles({0, 30, 10});
       }},
      {"parent scale",
       [&] {
         p.setLocalScale({1, 3, 1});
       }},
      {"new parent", [&] { c.setParent(&other.transform(), false); }},
      {"new grandparent", [&] { other.transform().setParent(&p, false); }},
      {"grandparent moves",
       [&] {
         p.setPosition({-2, 5, 0});
       }},
      {"to the root", [&] { c.setParent(nullptr, false); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change();
    EXPECT_EQ(c.localToWorldMatrix(), fresh());
    EXPECT_EQ(c.localToWorldMatrix(), fresh());
    // Its (cached) inverse likewise, asked before and after the matrix itself.
    EXPECT_EQ(c.worldToLocalMatrix(), glm::inverse(fresh()));
    EXPECT_EQ(c.worldToLocalMatrix(), glm::inverse(fresh()));
  }
  // An inverse asked first after a change (the matrix not asked since) follows it too.
  p.setLocalPosition({1, 2, 3});
  c.setParent(&p, false);
  EXPECT_EQ(c.worldToLocalMatrix(), glm::inverse(fresh()));
  p.setLocalEulerAngles({10, 0, 0});
  EXPECT_EQ(c.worldToLocalMatrix(), glm::inverse(fresh()));
}

TEST_F(Transforms, SiblingOrder) {
  SceneObject& second = engine.createObject("Second", &p);
  SceneObject& third = engine.createObject("Third", &p);
  EXPECT_EQ(second.transform().siblingIndex(), 1);
  // The order goes from Child, Second, Third to Third, Child, Second, and after setAsLastSibling
  // to Third, Second, Child.
  third.transform().setAsFirstSibling();
  EXPECT_EQ(p.child(0), &third.transform());
  EXPECT_EQ(c.siblingIndex(), 1);
  c.setAsLastSibling();
  EXPECT_EQ(p.child(2), &c);
  EXPECT_EQ(p.child(3), nullptr);
}

}  // namespace
