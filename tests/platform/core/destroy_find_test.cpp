// Deferred destroy with references that read as empty, and the find rules.

#include <gtest/gtest.h>

#include "platform/core/Probe.h"
#include "platform/core/Transform.h"

using namespace platform;
using core_test::attachProbe;
using core_test::Probe;
using core_test::Trace;

namespace {

struct Marker : Behaviour {
  int id = 0;
};

struct Destroy : ::testing::Test {
  Trace trace;
  Engine engine{core_test::quietEngine()};
};

TEST_F(Destroy, WholeSubTreeGoesAtTheEndOfTheFrameAndEveryReferenceEmpties) {
  SceneObject& root = engine.createObject("Root");
  SceneObject& child = engine.createObject("Child", &root.transform());
  SceneObject& grandchild = engine.createObject("Grandchild", &child.transform());
  Probe& p = attachProbe(grandchild, trace, "g");
  const Ref<SceneObject> refs[] = {Ref<SceneObject>(root), Ref<SceneObject>(child),
                                   Ref<SceneObject>(grandchild)};
  const Ref<Probe> probe(p);
  const Ref<Transform> transform(grandchild.transform());
  const Ref<Behaviour> asBase(probe);
  engine.frame(0.02);

  root.destroy();
  for (const auto& r : refs) EXPECT_TRUE(r);  // deferred: still there during the frame
  EXPECT_TRUE(probe);
  trace.clear();
  engine.frame(0.02);
  for (const auto& r : refs) {
    EXPECT_FALSE(r);
    EXPECT_EQ(r.get(), nullptr);
  }
  EXPECT_FALSE(probe);
  EXPECT_FALSE(transform);
  EXPECT_FALSE(asBase);
  EXPECT_FALSE(asBase.as<Probe>());
  // The destroyed grandchild still had its full frame, then went.
  EXPECT_EQ(trace, (Trace{"g:step", "g:frame", "g:late", "g:disable", "g:destroy"}));
  EXPECT_TRUE(engine.activeScene()->roots().empty());
}

TEST_F(Destroy, DestroyingAComponentKeepsItsObject) {
  SceneObject& o = engine.createObject("O");
  Probe& p = attachProbe(o, trace, "p");
  Marker& m = o.addComponent<Marker>();
  const Ref<Probe> probe(p);
  const Ref<Marker> marker(m);
  engine.frame(0.02);
  p.destroy();
  p.destroy();  // twice is harmless
  EXPECT_TRUE(probe);
  engine.frame(0.02);
  EXPECT_FALSE(probe);
  EXPECT_TRUE(marker);
  EXPECT_EQ(o.getComponent<Probe>(), nullptr);
  EXPECT_EQ(o.getComponent<Marker>(), &m);
  EXPECT_EQ(trace.back(), "p:destroy");
}

// A behaviour that looks up a sibling as it goes (what it found is written to `seen`).
struct LooksAtMarkerWhenGone : Behaviour {
  Marker** seen = nullptr;
  ~LooksAtMarkerWhenGone() override {
    if (seen) *seen = object().getComponent<Marker>();
  }
};

TEST_F(Destroy, ComponentLookupsFollowEveryAdditionAndRemoval) {
  SceneObject& o = engine.createObject("O");
  EXPECT_EQ(o.getComponent<Marker>(), nullptr);  // asked (and kept) before there is one
  Marker& first = o.addComponent<Marker>();
  EXPECT_EQ(o.getComponent<Marker>(), &first);
  Marker& second = o.addComponent<Marker>();
  EXPECT_EQ(o.getComponent<Marker>(), &first);
  EXPECT_EQ(o.getComponent<Behaviour>(), &first);
  // More types than are kept, asked in turn, still answer right.
  Probe& probe = attachProbe(o, trace, "p");
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(o.getComponent<Transform>(), &o.transform());
    EXPECT_EQ(o.getComponent<Probe>(), &probe);
    EXPECT_EQ(o.getComponent<Marker>(), &first);
    EXPECT_EQ(o.getComponent<Component>(), &o.transform());
    EXPECT_EQ(o.getComponent<LooksAtMarkerWhenGone>(), nullptr);
  }
  engine.frame(0.02);
  first.destroy();
  engine.frame(0.02);
  EXPECT_EQ(o.getComponent<Marker>(), &second);
  EXPECT_EQ(o.getComponent<Behaviour>(), &second);

  // An object going: a component's destructor that asks for a sibling gone before it gets none.
  SceneObject& going = engine.createObject("Going");
  Marker* seen = &second;
  going.addComponent<LooksAtMarkerWhenGone>().seen = &seen;
  going.addComponent<Marker>();
  ASSERT_NE(going.getComponent<Marker>(), nullptr);
  going.destroy();
  engine.frame(0.02);
  EXPECT_EQ(seen, nullptr);
}

TEST_F(Destroy, ReferenceSetToTheCopyTargetIsNotConfusedWithTheOld) {
  // A new object at the same address as a destroyed one must not revive an old reference.
  Ref<SceneObject> old;
  for (int i = 0; i < 50; ++i) {
    SceneObject& o = engine.createObject("X");
    if (i == 0) old = Ref<SceneObject>(o);
    o.destroy();
    engine.frame(0.02);
  }
  engine.createObject("Y");
  EXPECT_FALSE(old);
}

TEST_F(Destroy, DestroyRequestedAtTheEndOfTheFrameHappensInThatFrame) {
  SceneObject& o = engine.createObject("O");
  Probe& p = attachProbe(o, trace, "o");
  const Ref<SceneObject> ref(o);
  engine.frame(0.02);
  p.startRoutine([](SceneObject& self) -> Routine {
    co_await waitEndOfFrame();
    self.destroy();
  }(o));
  engine.frame(0.02);
  EXPECT_FALSE(ref);
}

TEST_F(Destroy, UsingAnEmptyReferenceIsAClearFatalError) {
  SceneObject& o = engine.createObject("Gone");
  const Ref<SceneObject> ref(o);
  o.destroy();
  engine.frame(0.02);
#if !GTEST_HAS_DEATH_TEST
  GTEST_SKIP() << "death tests need a child process, which the web build cannot start";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH((void)ref->name(), "use of an empty reference to .*destroyed or never set");
  EXPECT_DEATH((void)(*Ref<Probe>()).tag, "use of an empty reference");
#endif
}

// ---------------------------------------------------------------- find

struct Find : ::testing::Test {
  Engine engine{core_test::quietEngine()};
  SceneObject *a, *b, *c, *hidden, *x, *y, *enemy, *sleepingEnemy;
  Marker *sleepingMarker, *marker1, *marker2;

  void SetUp() override {
    // a/b/c, a/hidden (inactive), x (inactive)/y, and two "Enemy" tags, one inactive.
    // The inactive ones come first, so a find that ignores activity picks them.
    sleepingEnemy = &engine.createObject("SleepingEnemy");
    sleepingEnemy->setTag("Enemy");
    sleepingMarker = &sleepingEnemy->addComponent<Marker>();
    sleepingEnemy->setActive(false);
    x = &engine.createObject("x");
    y = &engine.createObject("y", &x->transform());
    x->setActive(false);
    a = &engine.createObject("a");
    hidden = &engine.createObject("hidden", &a->transform());
    hidden->setActive(false);
    b = &engine.createObject("b", &a->transform());
    c = &engine.createObject("c", &b->transform());
    enemy = &engine.createObject("Enemy");
    enemy->setTag("Enemy");
    marker1 = &b->addComponent<Marker>();
    marker2 = &enemy->addComponent<Marker>();
  }
};

TEST_F(Find, ByNameAndPathActiveOnly) {
  struct Case {
    const char* query;
    SceneObject* Find::*expected;  // nullptr member: not found
  };
  const Case cases[] = {
      {"a", &Find::a},     {"b", &Find::b},     {"c", &Find::c},     {"a/b", &Find::b},
      {"a/b/c", &Find::c}, {"/a", &Find::a},    {"/a/b", &Find::b},  {"/a/b/c", &Find::c},
      {"b/c", &Find::c},   {"/b", nullptr},     {"a/c", nullptr},    {"x", nullptr},
      {"y", nullptr},      {"x/y", nullptr},    {"hidden", nullptr}, {"a/hidden", nullptr},
      {"", nullptr},       {"nobody", nullptr},
  };
  for (const Case& k : cases) {
    SceneObject* want = k.expected ? this->*k.expected : nullptr;
    EXPECT_EQ(engine.find(k.query), want) << "find(\"" << k.query << "\")";
  }
}

TEST_F(Find, ChildUnderItsParentEvenWhenInactive) {
  EXPECT_EQ(x->transform().find("y"), &y->transform());
  EXPECT_EQ(a->transform().find("hidden"), &hidden->transform());
  EXPECT_EQ(a->transform().find("b/c"), &c->transform());
  EXPECT_EQ(a->transform().find("c"), nullptr);  // a path, not a deep search
  EXPECT_EQ(a->transform().find("b/x"), nullptr);
}

TEST_F(Find, ByTagAndTypeActiveOnly) {
  EXPECT_EQ(engine.findWithTag("Enemy"), enemy);
  EXPECT_EQ(engine.findObjectsWithTag("Enemy"), (std::vector<SceneObject*>{enemy}));
  EXPECT_EQ(engine.findWithTag("Player"), nullptr);
  EXPECT_EQ(engine.findObjectOfType<Marker>(), marker1);
  EXPECT_EQ(engine.findObjectsOfType<Marker>(), (std::vector<Marker*>{marker1, marker2}));
  EXPECT_EQ(engine.findObjectOfType<Probe>(), nullptr);

  // Going inactive (self or through a parent) takes an object out of every find.
  a->setActive(false);
  EXPECT_EQ(engine.find("c"), nullptr);
  EXPECT_EQ(engine.findObjectsOfType<Marker>(), (std::vector<Marker*>{marker2}));
  sleepingEnemy->setActive(true);
  EXPECT_EQ(engine.findWithTag("Enemy"), sleepingEnemy);
}

TEST_F(Find, ObjectWaitingToBeDestroyedIsNotFound) {
  enemy->destroy();
  EXPECT_EQ(engine.findWithTag("Enemy"), nullptr);
  EXPECT_EQ(engine.find("Enemy"), nullptr);
  b->destroy();
  EXPECT_EQ(engine.find("a/b/c"), nullptr);
  EXPECT_EQ(engine.find("c"), nullptr);
}

}  // namespace
