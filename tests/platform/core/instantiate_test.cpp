// Copies of objects: the whole sub-tree with components and field values; references inside
// the copied tree point to the copies, references outside keep their targets.

#include <gtest/gtest.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Probe.h"
#include "platform/core/Transform.h"

using namespace platform;

namespace {

// Exercises Engine::instantiate on a small object tree and compares the result pointer by pointer
// with the source. The fixture builds Root > Child > Sleeper plus a separate Outside object, and a
// Links component on Root and on Child ties them together with references in both directions. Each
// test copies all or part of that tree, then reads the copied Links to see which values came
// along, where references lead and when the creation hook ran.
struct Links : Behaviour {
  int value = 0;
  Ref<SceneObject> target;
  Ref<Links> peer;
  std::vector<Ref<SceneObject>> list;
  int hits = 0;  // run state: not copied
  // Stays at (-1, -1, -1) until the creation hook runs, a position no object in these tests takes.
  glm::vec3 createdAt{-1};
  // Not registered below, so a copy counts its own creations from 0 rather than continuing the
  // original's count.
  int creations = 0;
  void onCreate() override {
    ++creations;
    createdAt = transform().position();
  }
};

// Only what is registered with field() is expected to reach a copy; hits goes through state(), so
// the 99 set in SetUp must read 0 there.
const Registration<Links> registration("CoreTestLinks", [](auto& t) {
  t.field("value", &Links::value);
  t.field("target", &Links::target);
  t.field("peer", &Links::peer);
  t.field("list", &Links::list);
  t.state("hits", &Links::hits);
});

struct Copies : ::testing::Test {
  Engine engine{core_test::quietEngine()};
  SceneObject* outside = nullptr;
  SceneObject* root = nullptr;
  SceneObject* child = nullptr;
  SceneObject* sleeper = nullptr;
  Links* rootLinks = nullptr;
  Links* childLinks = nullptr;

  void SetUp() override {
    outside = &engine.createObject("Outside");
    root = &engine.createObject("Root");
    root->setTag("Thing");
    root->setLayer(5);
    root->transform().setLocalPosition({1, 2, 3});
    child = &engine.createObject("Child", &root->transform());
    child->transform().setLocalPosition({0, 1, 0});
    sleeper = &engine.createObject("Sleeper", &child->transform());
    sleeper->setActive(false);
    rootLinks = &root->addComponent<Links>();
    childLinks = &child->addComponent<Links>();
    rootLinks->value = 7;
    rootLinks->hits = 99;
    rootLinks->target = Ref<SceneObject>(child);
    rootLinks->peer = Ref<Links>(childLinks);
    // One entry for each case: the copied root itself, an object outside the tree, an inactive
    // descendant and an empty reference, which must keep its slot.
    rootLinks->list = {Ref<SceneObject>(root), Ref<SceneObject>(outside), Ref<SceneObject>(sleeper),
                       Ref<SceneObject>()};
    childLinks->value = 8;
    childLinks->target = Ref<SceneObject>(outside);
    // Closes a cycle with rootLinks->peer, so neither component can be copied with final
    // references before the other's copy exists.
    childLinks->peer = Ref<Links>(rootLinks);
    childLinks->setEnabled(false);
  }
};

TEST_F(Copies, InternalReferencesPointToTheCopiesAndOutsideOnesKeepTheirTargets) {
  SceneObject& copy = engine.instantiate(*root);
  ASSERT_NE(&copy, root);
  Transform* copyChildT = copy.transform().find("Child");
  // The path is relative to the copied root, and the lookup must reach Sleeper although it is
  // inactive.
  Transform* copySleeperT = copy.transform().find("Child/Sleeper");
  ASSERT_NE(copyChildT, nullptr);
  ASSERT_NE(copySleeperT, nullptr);
  SceneObject& copyChild = copyChildT->object();
  Links* cr = copy.getComponent<Links>();
  Links* cc = copyChild.getComponent<Links>();
  ASSERT_NE(cr, nullptr);
  ASSERT_NE(cc, nullptr);
  ASSERT_NE(cr, rootLinks);

  EXPECT_EQ(cr->value, 7);
  EXPECT_EQ(cr->hits, 0);
  EXPECT_EQ(cr->target.get(), &copyChild);
  EXPECT_EQ(cr->peer.get(), cc);
  ASSERT_EQ(cr->list.size(), 4u);
  EXPECT_EQ(cr->list[0].get(), &copy);
  EXPECT_EQ(cr->list[1].get(), outside);
  EXPECT_EQ(cr->list[2].get(), &copySleeperT->object());
  EXPECT_FALSE(cr->list[3]);
  EXPECT_EQ(cc->value, 8);
  EXPECT_EQ(cc->target.get(), outside);
  EXPECT_EQ(cc->peer.get(), cr);
  EXPECT_FALSE(cc->enabled());

  // Object state comes along; the original is untouched.
  EXPECT_EQ(copy.tag(), "Thing");
  EXPECT_EQ(copy.layer(), 5);
  EXPECT_EQ(copy.name(), "Root");
  EXPECT_FALSE(copySleeperT->object().activeSelf());
  // World position: the root's (1, 2, 3) plus the child's local (0, 1, 0).
  EXPECT_EQ(copyChild.transform().position(), glm::vec3(1, 3, 3));
  EXPECT_EQ(rootLinks->target.get(), child);
  EXPECT_EQ(rootLinks->peer.get(), childLinks);
  EXPECT_EQ(rootLinks->list[0].get(), root);

  // The copy is alive: created once now, and updated from the next frame.
  EXPECT_EQ(cr->creations, 1);
  EXPECT_TRUE(cr->created());
  engine.frame(0.02);
  EXPECT_TRUE(cr->started());
  EXPECT_FALSE(cc->started());  // disabled in the original, disabled in the copy

  // Destroying the original leaves the copy's references to its own tree intact.
  root->destroy();
  // Destruction is deferred, so a frame must run before the references are checked.
  engine.frame(0.02);
  EXPECT_EQ(cr->target.get(), &copyChild);
  EXPECT_EQ(cc->target.get(), outside);
}

TEST_F(Copies, UnderAParentAndAtAPose) {
  SceneObject& holder = engine.createObject("Holder");
  holder.transform().setLocalPosition({10, 0, 0});
  SceneObject& copy =
      engine.instantiate(*child, {0, 0, 5}, quatFromEuler({0, 90, 0}), &holder.transform());
  EXPECT_EQ(copy.parent(), &holder);
  EXPECT_EQ(copy.scene(), holder.scene());
  // The pose is in world space: taken as local to the holder at (10, 0, 0), it would land at (10,
  // 0, 5).
  EXPECT_NEAR(glm::distance(copy.transform().position(), glm::vec3(0, 0, 5)), 0, 1e-5);
  EXPECT_NEAR(glm::distance(copy.transform().forward(), glm::vec3(1, 0, 0)), 0, 1e-5);
  // Its creation hook already saw the pose it was placed at.
  Links* links = copy.getComponent<Links>();
  ASSERT_NE(links, nullptr);
  // Fails if the hook ran before placement, since createdAt would then hold some other position.
  EXPECT_NEAR(glm::distance(links->createdAt, glm::vec3(0, 0, 5)), 0, 1e-5)
      << links->createdAt.x << " " << links->createdAt.y << " " << links->createdAt.z;
}

TEST_F(Copies, CopyOfAnInactiveObjectWaitsForItsActivation) {
  root->setActive(false);
  SceneObject& copy = engine.instantiate(*root);
  Links* cr = copy.getComponent<Links>();
  EXPECT_FALSE(copy.activeSelf());
  // The original was created while active and already counts 1, so 0 also shows that the count was
  // not copied.
  EXPECT_EQ(cr->creations, 0);
  // Creation happens inside this call; no frame is needed.
  copy.setActive(true);
  EXPECT_EQ(cr->creations, 1);
}

}  // namespace
