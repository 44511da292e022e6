// Lifecycle order around scene activation, objects created mid-frame, disabled behaviours and
// deactivated objects.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/Probe.h"
#include "platform/core/Transform.h"

using namespace platform;
using core_test::attachProbe;
using core_test::Probe;
using core_test::Trace;

namespace {

std::size_t indexOf(const Trace& t, const std::string& e) {
  return static_cast<std::size_t>(std::find(t.begin(), t.end(), e) - t.begin());
}

// Spawns an object with a probe from its per-frame hook, once.
struct Spawner : Behaviour {
  Trace* trace = nullptr;
  bool done = false;
  void onUpdate() override {
    if (done) return;
    done = true;
    trace->push_back("spawn");
    attachProbe(engine().createObject("Spawned"), *trace, "s");
  }
};

struct Lifecycle : ::testing::Test {
  Trace trace;  // outlives the engine, whose teardown still records
  Engine engine{core_test::quietEngine()};
};

TEST_F(Lifecycle, SceneActivationRunsEveryCreationBeforeAnyFirstFrame) {
  // A scene source that builds a small tree, as the content loader does: dormant objects that
  // come alive when the scene is activated.
  engine.setSceneSource([this](Engine& e, Scene& s) {
    SceneObject& a = e.createObjectIn(s, "A", nullptr, true);
    attachProbe(a, trace, "a");
    SceneObject& b = e.createObjectIn(s, "B", &a.transform(), true);
    attachProbe(b, trace, "b");
    SceneObject& hidden = e.createObjectIn(s, "Hidden", nullptr, true);
    hidden.setActive(false);
    attachProbe(hidden, trace, "h");
    attachProbe(e.createObjectIn(s, "C", nullptr, true), trace, "c");
  });
  engine.openScene("Level");
  EXPECT_EQ(trace, (Trace{"a:create", "a:enable", "b:create", "b:enable", "c:create", "c:enable"}));
  trace.clear();
  engine.frame(0.02);
  // Created during activation: first frames run in the next frame, before any step or frame.
  EXPECT_EQ(trace, (Trace{"a:start", "b:start", "c:start", "a:step", "b:step", "c:step", "a:frame",
                          "b:frame", "c:frame", "a:late", "b:late", "c:late"}));
  trace.clear();
  // The object that started inactive is created on its first activation, and only then.
  SceneObject* hidden = nullptr;
  engine.forEachObject([&](SceneObject& o) {
    if (o.name() == "Hidden") hidden = &o;
  });
  ASSERT_NE(hidden, nullptr);
  hidden->setActive(true);
  EXPECT_EQ(trace, (Trace{"h:create", "h:enable"}));
  hidden->setActive(false);
  hidden->setActive(true);
  EXPECT_EQ(trace, (Trace{"h:create", "h:enable", "h:disable", "h:enable"}));
}

TEST_F(Lifecycle, ChildOfInactiveParentIsCreatedWhenTheParentActivates) {
  SceneObject& parent = engine.createObject("P");
  parent.setActive(false);
  SceneObject& child = engine.createObject("C", &parent.transform());
  attachProbe(child, trace, "c");
  engine.frame(0.02);
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  parent.setActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
  EXPECT_EQ(trace, (Trace{"c:create", "c:enable"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringAFrameStartsInTheNextFrame) {
  SceneObject& o = engine.createObject("Spawner");
  o.addComponent<Spawner>().trace = &trace;
  engine.frame(0.02);
  // Created at once; no first-frame or per-frame hook in the frame that created it.
  EXPECT_EQ(trace, (Trace{"spawn", "s:create", "s:enable"}));
  trace.clear();
  engine.frame(0.02);
  EXPECT_EQ(trace, (Trace{"s:start", "s:step", "s:frame", "s:late"}));
}

TEST_F(Lifecycle, SeveralStepsInOneFrameComeBeforeTheFrameHooks) {
  attachProbe(engine.createObject("A"), trace, "a");
  trace.clear();
  engine.frame(0.05);  // two steps, 0.01 s carried over
  EXPECT_EQ(trace, (Trace{"a:start", "a:step", "a:step", "a:frame", "a:late"}));
  trace.clear();
  engine.frame(0.01);  // the carried time completes a step
  EXPECT_EQ(trace, (Trace{"a:step", "a:frame", "a:late"}));
  trace.clear();
  engine.frame(10.0);  // a stall is capped at 0.333 s: 16 steps, not 500
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "a:step"), 16);
}

TEST_F(Lifecycle, DisabledBehaviourKeepsItsRoutinesButMissesItsFrameHooks) {
  SceneObject& o = engine.createObject("A");
  Probe& p = attachProbe(o, trace, "a");
  engine.frame(0.02);
  int ticks = 0;
  const RoutineHandle h = p.startRoutine([](int& n) -> Routine {
    for (;;) {
      co_await waitFrame();
      ++n;
    }
  }(ticks));
  trace.clear();
  p.setEnabled(false);
  engine.frame(0.02);
  engine.frame(0.02);
  EXPECT_EQ(trace, (Trace{"a:disable"}));
  EXPECT_EQ(ticks, 2);
  EXPECT_TRUE(p.isRunning(h));
  trace.clear();
  p.setEnabled(true);
  engine.frame(0.02);
  EXPECT_EQ(trace, (Trace{"a:enable", "a:step", "a:frame", "a:late"}));
  EXPECT_EQ(ticks, 3);
}

TEST_F(Lifecycle, FirstFrameWaitsUntilTheBehaviourIsEnabled) {
  SceneObject& o = engine.createObject("A");
  Probe& p = attachProbe(o, trace, "a");
  p.setEnabled(false);
  engine.frame(0.02);
  engine.frame(0.02);
  EXPECT_EQ(trace, (Trace{"a:create", "a:enable", "a:disable"}));
  EXPECT_FALSE(p.started());
  trace.clear();
  p.setEnabled(true);
  engine.frame(0.02);
  EXPECT_EQ(trace, (Trace{"a:enable", "a:start", "a:step", "a:frame", "a:late"}));
}

TEST_F(Lifecycle, DeactivationStopsRoutinesAndReactivationDoesNotRecreate) {
  SceneObject& parent = engine.createObject("P");
  SceneObject& child = engine.createObject("C", &parent.transform());
  Probe& p = attachProbe(child, trace, "c");
  engine.frame(0.02);
  int ticks = 0;
  const RoutineHandle h = p.startRoutine([](int& n) -> Routine {
    for (;;) {
      co_await waitFrame();
      ++n;
    }
  }(ticks));
  engine.frame(0.02);
  EXPECT_EQ(ticks, 1);
  trace.clear();
  parent.setActive(false);  // the child goes inactive in the hierarchy
  EXPECT_EQ(trace, (Trace{"c:disable"}));
  EXPECT_FALSE(p.isRunning(h));
  engine.frame(0.02);
  parent.setActive(true);
  engine.frame(0.02);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(trace, (Trace{"c:disable", "c:enable", "c:step", "c:frame", "c:late"}));
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Lifecycle, DestroyedByAnotherHookStillFinishesTheFrame) {
  struct Killer : Behaviour {
    Ref<SceneObject> victim;
    void onUpdate() override {
      if (victim) victim->destroy();
    }
  };
  SceneObject& k = engine.createObject("Killer");
  SceneObject& v = engine.createObject("Victim");
  attachProbe(v, trace, "v");
  k.addComponent<Killer>().victim = Ref<SceneObject>(v);
  engine.frame(0.02);
  const std::size_t late = indexOf(trace, "v:late");
  ASSERT_LT(late, trace.size());
  EXPECT_EQ(trace.back(), "v:destroy");
  EXPECT_LT(late, indexOf(trace, "v:disable"));
}

}  // namespace

namespace {

// A failing hook or routine is logged with its object and ends only itself.
TEST(Failures, AThrowingHookOrRoutineIsLoggedAndTheRestGoesOn) {
  struct Faulty : Behaviour {
    void onUpdate() override { throw std::runtime_error("bad frame"); }
  };
  Trace trace;
  Engine engine(core_test::quietEngine());
  engine.createObject("Faulty").addComponent<Faulty>();
  Probe& p = attachProbe(engine.createObject("Fine"), trace, "f");
  int afterThrow = 0;
  const RoutineHandle h = p.startRoutine(
      [](int& n) -> Routine {
        co_await waitFrame();
        throw std::runtime_error("bad routine");
        ++n;  // never reached
      }(afterThrow),
      "Risky");
  engine.frame(0.02);
  engine.frame(0.02);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "f:frame"), 2);
  EXPECT_FALSE(p.isRunning(h));
  EXPECT_EQ(afterThrow, 0);
  EXPECT_EQ(engine.routines().count(), 0u);
  bool hookLogged = false;
  for (const auto& line : engine.log().lines()) {
    if (line.text.find("'Faulty' failed in a frame: bad frame") != std::string::npos)
      hookLogged = true;
  }
  EXPECT_TRUE(hookLogged);
  EXPECT_TRUE(engine.log().contains("Routine 'Risky' failed: bad routine"));
}

}  // namespace
