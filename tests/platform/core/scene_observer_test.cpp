// Scene events: an observer is told when live objects become active (created in a live scene,
// switched on, copied, a scene activated) and when they stop being active (switched off,
// destroyed, a scene unloaded), once per change and in the order the changes happen; a dormant
// scene's objects say nothing until it goes live, and an observer that is gone is told nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Probe.h"
#include "platform/core/SceneObserver.h"
#include "platform/core/Transform.h"

using namespace platform;

namespace {

struct Recorder : SceneObserver {
  explicit Recorder(Engine& e) : SceneObserver(e) {}
  std::vector<std::string> events;
  void objectActivated(SceneObject& o) override { events.push_back("+" + o.name()); }
  void objectDeactivated(SceneObject& o) override { events.push_back("-" + o.name()); }
};

// Switches its own object off when it is enabled, as a hook may.
struct SwitchOffOnEnable : Behaviour {
  void onEnable() override { object().setActive(false); }
};

using Events = std::vector<std::string>;

struct SceneEvents : ::testing::Test {
  Engine engine{core_test::quietEngine()};
  Recorder recorder{engine};
  void SetUp() override { engine.createScene("Level"); }
  Events take() { return std::exchange(recorder.events, {}); }
};

TEST_F(SceneEvents, SwitchingOnAndOffIsToldOncePerChangeDownTheTree) {
  SceneObject& room = engine.createObject("Room");
  SceneObject& glass = engine.createObject("Glass", &room.transform());
  EXPECT_EQ(take(), (Events{"+Room", "+Glass"}));
  room.setActive(false);
  EXPECT_EQ(take(), (Events{"-Room", "-Glass"}));
  room.setActive(false);
  glass.setActive(false);  // already inactive in the tree: no change
  EXPECT_EQ(take(), Events{});
  room.setActive(true);  // the glass stays off
  EXPECT_EQ(take(), Events{"+Room"});
  glass.setActive(true);
  EXPECT_EQ(take(), Events{"+Glass"});
}

TEST_F(SceneEvents, DestroyedObjectsAndCopiesAreTold) {
  SceneObject& room = engine.createObject("Room");
  engine.createObject("Glass", &room.transform());
  SceneObject& copy = engine.instantiate(room);
  copy.setName("Copy");
  take();
  room.destroy();
  engine.frame(1.0 / 60);
  EXPECT_EQ(take(), (Events{"-Glass", "-Room"}));
  // An inactive object going is no change.
  copy.setActive(false);
  take();
  copy.destroy();
  engine.frame(1.0 / 60);
  EXPECT_EQ(take(), Events{});
}

TEST_F(SceneEvents, ADormantSceneIsToldWhenItGoesLiveAndWhenItIsUnloaded) {
  engine.setSceneSource([](Engine& e, Scene& s) {
    SceneObject& room = e.createObjectIn(s, "Streamed", nullptr, true);
    e.createObjectIn(s, "Target", &room.transform(), true);
    SceneObject& hidden = e.createObjectIn(s, "Hidden", nullptr, true);
    hidden.setActive(false);
  });
  auto load = engine.loadSceneAsync("Next", false);
  engine.frame(1.0 / 60);
  EXPECT_EQ(take(), Events{});  // built, held back
  load->allowSceneActivation = true;
  engine.frame(1.0 / 60);
  EXPECT_EQ(take(), (Events{"+Streamed", "+Target"}));
  engine.unloadSceneAsync(*engine.sceneByName("Next"));
  engine.frame(1.0 / 60);
  EXPECT_EQ(take(), (Events{"-Target", "-Streamed"}));
}

TEST_F(SceneEvents, AnObjectSwitchedOffByItsOwnHookWhileComingOnIsNotTold) {
  SceneObject& o = engine.createObject("Flicker");
  o.setActive(false);
  take();
  o.addComponent<SwitchOffOnEnable>();
  o.setActive(true);
  EXPECT_FALSE(o.activeInHierarchy());
  EXPECT_EQ(take(), Events{});
}

TEST(SceneObserverLifetime, AnObserverThatIsGoneIsToldNothing) {
  Engine engine{core_test::quietEngine()};
  engine.createScene("Level");
  { Recorder gone(engine); }
  Recorder stays(engine);
  engine.createObject("Late");
  EXPECT_EQ(stays.events, Events{"+Late"});
}

}  // namespace
