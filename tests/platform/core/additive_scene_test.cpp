// A scene loaded next to the active one (the menu's level start): activation held back until
// allowed, look-ups that span both scenes, and root objects made by the loaded scene's code —
// in its creation hooks, first frame, per-frame hooks and routines — kept in that scene when the
// other one is unloaded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Probe.h"
#include "platform/core/Transform.h"

using namespace platform;

namespace {

// Makes a root object from each of its hooks and from a routine, once each.
struct Maker : Behaviour {
  bool framed = false;
  void onCreate() override { engine().createObject("made on create"); }
  void onStart() override {
    engine().createObject("made on start");
    startRoutine(later());
  }
  void onUpdate() override {
    if (framed) return;
    framed = true;
    engine().createObject("made in a frame");
  }
  Routine later() {
    co_await waitFrame();
    engine().createObject("made in a routine");
  }
};

// The menu's own code keeps making its objects in the menu.
struct MenuMaker : Behaviour {
  bool made = false;
  void onUpdate() override {
    if (made) return;
    made = true;
    engine().createObject("menu made");
  }
};

struct AdditiveScene : ::testing::Test {
  Engine engine{core_test::quietEngine()};
  Scene* menu = nullptr;

  AdditiveScene() {
    menu = &engine.createScene("Menu");
    engine.createObject("Menu Canvas");
    engine.setSceneSource([](Engine& e, Scene& s) {
      if (s.name() != "Level") throw std::runtime_error("no scene '" + s.name() + "'");
      SceneObject& o = e.createObjectIn(s, "Main Camera", nullptr, true);
      o.addComponent<Maker>();
    });
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
  Scene* sceneOf(const std::string& name) {
    SceneObject* o = engine.find(name);
    return o ? o->scene() : nullptr;
  }
};

TEST_F(AdditiveScene, HeldBackLoadStaysDormantUntilAllowed) {
  auto op = engine.loadSceneAsync("Level", false);
  frames(5);
  EXPECT_FALSE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_EQ(engine.find("Main Camera"), nullptr);  // not live: not found, no hook ran
  EXPECT_EQ(engine.find("made on create"), nullptr);
  op->allowSceneActivation = true;
  frames(1);
  EXPECT_TRUE(op->isDone);
  ASSERT_NE(op->scene, nullptr);
  EXPECT_EQ(op->scene->name(), "Level");
  EXPECT_EQ(engine.activeScene(), menu);  // the caller decides which scene is active
}

TEST_F(AdditiveScene, LookUpsSpanBothScenes) {
  auto op = engine.loadSceneAsync("Level");
  frames(2);
  EXPECT_NE(engine.find("Main Camera"), nullptr);
  EXPECT_NE(engine.find("Menu Canvas"), nullptr);
  EXPECT_NE(engine.findObjectOfType<Maker>(), nullptr);
}

TEST_F(AdditiveScene, RootsTheLevelMakesStayWithItWhenTheMenuGoes) {
  menu->roots().front()->addComponent<MenuMaker>();
  auto op = engine.loadSceneAsync("Level", false);
  frames(2);
  op->allowSceneActivation = true;
  frames(4);  // creation, first frame, frames and the routine, all while "Menu" is active
  ASSERT_TRUE(op->isDone);
  Scene* level = op->scene;
  EXPECT_EQ(engine.activeScene(), menu);
  for (const char* made :
       {"made on create", "made on start", "made in a frame", "made in a routine"}) {
    EXPECT_EQ(sceneOf(made), level) << made;
  }
  EXPECT_EQ(sceneOf("menu made"), menu);

  ASSERT_TRUE(engine.setActiveScene(*level));
  engine.unloadSceneAsync(*menu);
  frames(2);
  EXPECT_EQ(engine.sceneByName("Menu"), nullptr);
  EXPECT_EQ(engine.find("menu made"), nullptr);
  for (const char* made :
       {"made on create", "made on start", "made in a frame", "made in a routine"}) {
    EXPECT_NE(engine.find(made), nullptr) << made;
  }
  // Outside any component's code, new objects go to the active scene.
  EXPECT_EQ(engine.createObject("after").scene(), level);
}

TEST_F(AdditiveScene, UnknownSceneFailsTheLoadAndLogs) {
  auto op = engine.loadSceneAsync("Nope", false);
  frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->failed);
  EXPECT_TRUE(engine.log().contains("no scene 'Nope'"));
  EXPECT_EQ(engine.activeScene(), menu);
}

}  // namespace
