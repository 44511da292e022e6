// Lifecycle order: creation, first frame, steps and frames, activation and destruction.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Probe.h"
#include "platform/core/Transform.h"

using namespace platform;

namespace {

struct Fixture : ::testing::Test {
  core_test::Trace events;  // outlives the engine, whose teardown still records
  Engine engine{core_test::quietEngine()};
  core_test::Probe& make(SceneObject& o, std::string tag) {
    return core_test::attachProbe(o, events, std::move(tag));
  }
};

TEST_F(Fixture, FrameOrderWithOneFixedStep) {
  engine.createScene("Test");
  SceneObject& o = engine.createObject("A");
  make(o, "a");
  EXPECT_EQ(events, (std::vector<std::string>{"a:create", "a:enable"}));
  events.clear();
  engine.frame(0.02);
  EXPECT_EQ(events, (std::vector<std::string>{"a:start", "a:step", "a:frame", "a:late"}));
}

TEST_F(Fixture, TimeScaleZeroStopsStepsButNotFrames) {
  engine.createScene("Test");
  make(engine.createObject("A"), "a");
  engine.frame(0.02);
  events.clear();
  engine.time().setTimeScale(0);
  engine.frame(0.1);
  EXPECT_EQ(events, (std::vector<std::string>{"a:frame", "a:late"}));
}

TEST_F(Fixture, InactiveObjectDefersCreationUntilActivated) {
  engine.createScene("Test");
  SceneObject& o = engine.createObject("A");
  o.setActive(false);
  make(o, "a");
  engine.frame(0.02);
  EXPECT_TRUE(events.empty());
  o.setActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"a:create", "a:enable"}));
  events.clear();
  engine.frame(0.02);
  EXPECT_EQ(events.front(), "a:start");
}

TEST_F(Fixture, DestroyIsDeferredAndReferencesEmpty) {
  engine.createScene("Test");
  SceneObject& parent = engine.createObject("P");
  SceneObject& child = engine.createObject("C", &parent.transform());
  core_test::Probe& r = make(child, "c");
  Ref<SceneObject> ref(child);
  Ref<core_test::Probe> comp(r);
  engine.frame(0.02);
  parent.destroy();
  EXPECT_TRUE(ref);
  events.clear();
  engine.frame(0.02);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  // The destroyed child got its frame hooks that frame, then disable and destroy.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2], "c:disable");
  EXPECT_EQ(events.back(), "c:destroy");
}

// Only a frame hook of its own: the engine stops calling the empty step and late hooks of such
// types, which must never cost a hook of anyone else.
struct FrameOnly : Behaviour {
  explicit FrameOnly(int& frames) : frames(frames) {}
  void onUpdate() override { ++frames; }
  int& frames;
};

TEST_F(Fixture, EmptyHooksSkippedWhileOthersRunThroughDestroysAndAdditions) {
  engine.createScene("Test");
  int quietFrames = 0;
  std::vector<SceneObject*> quiet;
  for (int i = 0; i < 3; ++i) {
    quiet.push_back(&engine.createObject("Quiet" + std::to_string(i)));
    quiet.back()->attach(std::make_unique<FrameOnly>(quietFrames));
  }
  make(engine.createObject("A"), "a");
  engine.frame(0.02);
  EXPECT_EQ(quietFrames, 3);
  // A destroy compacts the list; a new probe comes after it.
  quiet[0]->destroy();
  engine.frame(0.02);
  make(engine.createObject("B"), "b");
  events.clear();
  engine.frame(0.02);
  EXPECT_EQ(events, (std::vector<std::string>{"b:start", "a:step", "b:step", "a:frame", "b:frame",
                                              "a:late", "b:late"}));
  EXPECT_EQ(quietFrames, 3 + 3 + 2);
}

// A probe whose first frame runs an action (on the others waiting in the same pass).
struct StartsOthers : core_test::Probe {
  std::function<void()> action;
  void onStart() override {
    Probe::onStart();
    if (action) action();
  }
};

TEST_F(Fixture, FirstFramesRunOnceInOrderWhileStartsChangeTheOthers) {
  engine.createScene("Test");
  auto starter = [&](const std::string& tag) -> StartsOthers& {
    auto p = std::make_unique<StartsOthers>();
    p->trace = &events;
    p->tag = tag;
    return static_cast<StartsOthers&>(engine.createObject(tag).attach(std::move(p)));
  };
  StartsOthers& a = starter("a");
  make(engine.createObject("b"), "b");
  core_test::Probe& c = make(engine.createObject("c"), "c");
  core_test::Probe& d = make(engine.createObject("d"), "d");
  SceneObject& e = engine.createObject("e");
  make(e, "e");
  // Many behaviours waiting at once all start, once each.
  for (int i = 0; i < 2000; ++i) make(engine.createObject("many"), "m");
  a.action = [&] {
    c.setEnabled(false);                  // waits until enabled again
    e.setActive(false);                   // waits until its object is active again
    d.object().destroy();                 // deferred: it still has its first frame now
    make(engine.createObject("f"), "f");  // made now: its first frame comes in the next pass
  };
  auto starts = [&] {
    std::vector<std::string> out;
    for (const std::string& s : events)
      if (s.ends_with(":start") && s != "m:start") out.push_back(s);
    return out;
  };
  engine.frame(0.02);
  EXPECT_EQ(starts(), (std::vector<std::string>{"a:start", "b:start", "d:start"}));
  EXPECT_EQ(std::count(events.begin(), events.end(), "m:start"), 2000);
  events.clear();
  c.setEnabled(true);
  e.setActive(true);
  engine.frame(0.02);
  EXPECT_EQ(starts(), (std::vector<std::string>{"c:start", "e:start", "f:start"}));
  events.clear();
  engine.frame(0.02);
  EXPECT_TRUE(starts().empty());
  EXPECT_EQ(std::count(events.begin(), events.end(), "m:start"), 0);
}

}  // namespace
