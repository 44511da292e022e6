// Lifecycle order: creation, first frame, steps and frames, activation and destruction.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

using namespace platform;

namespace {

struct Recorder : Behaviour {
  std::vector<std::string>* events = nullptr;
  std::string tag;
  void add(const char* what) {
    if (events) events->push_back(tag + ":" + what);
  }
  void onCreate() override { add("create"); }
  void onEnable() override { add("enable"); }
  void onStart() override { add("start"); }
  void onFixedUpdate() override { add("step"); }
  void onUpdate() override { add("frame"); }
  void onLateUpdate() override { add("late"); }
  void onDisable() override { add("disable"); }
  void onDestroy() override { add("destroy"); }
};

EngineOptions quiet() {
  EngineOptions o;
  o.echoLog = false;
  return o;
}

struct Fixture : ::testing::Test {
  std::vector<std::string> events;  // outlives the engine, whose teardown still records
  Engine engine{quiet()};
  Recorder& make(SceneObject& o, std::string tag) {
    // Attach with the recorder wired before its hooks can run.
    auto r = std::make_unique<Recorder>();
    r->events = &events;
    r->tag = std::move(tag);
    return static_cast<Recorder&>(o.attach(std::move(r)));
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
  Recorder& r = make(child, "c");
  Ref<SceneObject> ref(child);
  Ref<Recorder> comp(r);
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

}  // namespace
