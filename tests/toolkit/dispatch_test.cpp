// The update dispatcher: order, removal and addition during the pass, destroyed observers,
// failures, anchors, scene changes, the holder and the entry point.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ToolkitTest.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "toolkit/dispatch/EntryPoint.h"
#include "toolkit/dispatch/SingletonCenter.h"
#include "toolkit/dispatch/SyncWithBehaviour.h"
#include "toolkit/dispatch/UISyncItem.h"
#include "toolkit/other/AppParameters.h"

using HTools::IBehaviorSync;
using HTools::SyncWithBehaviour;
using platform::Engine;
using toolkit_test::countLog;
using toolkit_test::quietOptions;

namespace {

// Records "name:start" and "name:update" and runs an optional action in its Update.
struct Recorder : IBehaviorSync {
  Recorder(std::string n, std::vector<std::string>& log) : name(std::move(n)), events(log) {}
  void Start() override { events.push_back(name + ":start"); }
  void Update() override {
    // Recorded before the action runs, so an Update that throws or removes an observer still
    // leaves its event.
    events.push_back(name + ":update");
    if (onUpdate) onUpdate();
  }
  std::string name;
  // A reference to the test's list, which must outlive the recorder; several recorders write to
  // one list, and that is how their relative order is checked.
  std::vector<std::string>& events;
  std::function<void()> onUpdate;
};

struct DispatchTest : ::testing::Test {
  // Declared first so that it is destroyed last: the recorders refer to it. `owned` comes last, so
  // the recorders are gone before the engine is torn down.
  std::vector<std::string> events;
  Engine engine{quietOptions()};
  std::vector<std::unique_ptr<Recorder>> owned;

  DispatchTest() { engine.createScene("Test"); }

  // Each recorder has its own allocation, so the returned reference stays valid when `owned`
  // grows.
  Recorder& make(const std::string& name) {
    owned.push_back(std::make_unique<Recorder>(name, events));
    return *owned.back();
  }
  // Looked up on every call rather than stored, because a scene change replaces the dispatcher.
  SyncWithBehaviour& dispatcher() { return SyncWithBehaviour::Instance(engine); }
  // Only the updates of one frame.
  std::vector<std::string> frame() {
    // Drops what was recorded since the last frame, such as the Start events of registrations. A
    // Start that happens during the frame itself is still returned.
    events.clear();
    engine.frame(1.0 / 60);
    return events;
  }
};

using Events = std::vector<std::string>;

TEST_F(DispatchTest, StartAtEveryRegistrationAndUpdatesInOrder) {
  Recorder& a = make("a");
  Recorder& b = make("b");
  dispatcher().AddObserver(&a);
  dispatcher().AddObserver(&b);
  dispatcher().AddObserver(&a);  // already listed: one entry, a second Start
  // Start runs inside AddObserver, before any frame, and also for an observer that is already
  // listed.
  EXPECT_EQ(events, (Events{"a:start", "b:start", "a:start"}));
  EXPECT_EQ(dispatcher().observerList().listed().size(), 2u);
  EXPECT_EQ(dispatcher().observerList().snapshot().size(), 2u);
  EXPECT_EQ(frame(), (Events{"a:update", "b:update"}));
  EXPECT_EQ(frame(), (Events{"a:update", "b:update"}));
}

TEST_F(DispatchTest, AddObserverHandsBackItsArgument) {
  // The unique_ptr comes back to the caller, and it must be kept: a destroyed observer is no
  // longer called, so dropping the result would end u's updates.
  auto kept = dispatcher().AddObserver(std::make_unique<Recorder>("u", events));
  ASSERT_NE(kept, nullptr);
  Recorder& r = make("r");
  EXPECT_EQ(dispatcher().AddObserver(&r), &r);
  // A null observer is handed back as null and adds no entry, so the list below holds only u and
  // r.
  EXPECT_EQ(dispatcher().AddObserver(static_cast<Recorder*>(nullptr)), nullptr);
  EXPECT_EQ(dispatcher().observerList().listed().size(), 2u);
  EXPECT_EQ(frame(), (Events{"u:update", "r:update"}));
}

// Removals during the pass: observers behind the removed one move up a place, so the one that
// would have come next waits a frame; the frame after, everything runs again.
struct RemovalCase {
  const char* what;
  // Indices count from 0 in the order of registration: 0 is a, 3 is d.
  int remover;  // index of the observer whose Update removes
  int removed;
  Events firstFrame;
  Events secondFrame;
};

class RemovalDuringPass : public DispatchTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalDuringPass, SkipsTheFollowerForOneFrame) {
  const RemovalCase& c = GetParam();
  std::vector<Recorder*> r = {&make("a"), &make("b"), &make("c"), &make("d")};
  for (Recorder* x : r) dispatcher().AddObserver(x);
  Recorder* removed = r[c.removed];
  // Limits the removal to the first frame, so that the second frame shows the settled list. The
  // action captures it by reference, which is fine because both frames run inside this function.
  bool done = false;
  r[c.remover]->onUpdate = [&] {
    if (done) return;
    done = true;
    dispatcher().RemoveObserver(removed);
  };
  EXPECT_EQ(frame(), c.firstFrame) << c.what;
  EXPECT_EQ(frame(), c.secondFrame) << c.what;
}

// The pass goes by position. When b at 1 removes itself, c moves to 1 and d to 2, and the pass
// continues at 2 with d. When c at 2 removes a, d moves to 2 and the pass ends before reaching it.
// When a at 0 removes c, d moves from 3 to 2, which is still ahead, so nobody is skipped.
INSTANTIATE_TEST_SUITE_P(Cases, RemovalDuringPass,
                         ::testing::Values(RemovalCase{"b removes itself: c waits",
                                                       1,
                                                       1,
                                                       {"a:update", "b:update", "d:update"},
                                                       {"a:update", "c:update", "d:update"}},
                                           RemovalCase{"c removes a: d waits",
                                                       2,
                                                       0,
                                                       {"a:update", "b:update", "c:update"},
                                                       {"b:update", "c:update", "d:update"}},
                                           RemovalCase{"a removes c: nobody waits",
                                                       0,
                                                       2,
                                                       {"a:update", "b:update", "d:update"},
                                                       {"a:update", "b:update", "d:update"}},
                                           RemovalCase{
                                               "d removes itself: the pass just ends",
                                               3,
                                               3,
                                               {"a:update", "b:update", "c:update", "d:update"},
                                               {"a:update", "b:update", "c:update"}}));

TEST_F(DispatchTest, ObserverAddedDuringThePassStartsAtOnceAndRunsLaterInIt) {
  Recorder& a = make("a");
  Recorder& b = make("b");
  Recorder& late = make("late");
  dispatcher().AddObserver(&a);
  dispatcher().AddObserver(&b);
  bool added = false;
  a.onUpdate = [&] {
    if (added) return;
    added = true;
    dispatcher().AddObserver(&late);
  };
  // The new observer goes to the end of the list, and the pass runs on to entries added while it
  // is under way. Its Start comes at once, between the updates of a and b.
  EXPECT_EQ(frame(), (Events{"a:update", "late:start", "b:update", "late:update"}));
}

TEST_F(DispatchTest, RemovingAnUnregisteredObserverChangesNothing) {
  Recorder& a = make("a");
  Recorder& stranger = make("stranger");
  dispatcher().AddObserver(&a);
  dispatcher().RemoveObserver(&stranger);
  dispatcher().RemoveObserver(nullptr);
  EXPECT_EQ(dispatcher().observerList().listed().size(), 1u);
  EXPECT_EQ(frame(), (Events{"a:update"}));
  // Removing an unknown observer or null is silent as well as harmless to the list: nothing is
  // logged.
  EXPECT_EQ(engine.log().lines().size(), 0u);
}

TEST_F(DispatchTest, DestroyedObserverIsNeverCalled) {
  auto a = std::make_unique<Recorder>("a", events);
  auto b = std::make_unique<Recorder>("b", events);
  Recorder& c = make("c");
  dispatcher().AddObserver(a.get());
  dispatcher().AddObserver(b.get());
  dispatcher().AddObserver(&c);
  // Destroyed by an earlier observer during the pass, without a Dispose.
  a->onUpdate = [&] { b.reset(); };
  // Unlike a RemoveObserver call in the middle of a pass, a destroyed entry costs its follower
  // nothing: c runs in the same frame.
  EXPECT_EQ(frame(), (Events{"a:update", "c:update"}));
  a.reset();  // destroyed between frames
  EXPECT_EQ(frame(), (Events{"c:update"}));
  // The entries of a and b have been dropped from the list, although nobody called RemoveObserver
  // for them.
  EXPECT_EQ(dispatcher().observerList().listed().size(), 1u);
}

// A UISyncItem that records its updates.
struct RecordingItem : HTools::UISyncItem {
  // Update writes through this pointer, so it must be set before the item sees its first frame.
  int* updates = nullptr;
  void Update() override { ++*updates; }
};

TEST_F(DispatchTest, UISyncItemRegistersItselfAndIsSkippedOnceDestroyed) {
  int updates = 0;
  platform::SceneObject& o = engine.createObject("Item");
  auto item = std::make_unique<RecordingItem>();
  item->updates = &updates;
  // The object takes ownership of the item, so the test goes on with a reference, cast back to the
  // recording type.
  auto& ref = static_cast<RecordingItem&>(o.attach(std::move(item)));
  // Registration happens during attach, before any frame has run.
  EXPECT_TRUE(dispatcher().observerList().contains(ref));
  engine.frame(1.0 / 60);
  EXPECT_EQ(updates, 1);
  o.destroy();
  engine.frame(1.0 / 60);  // the item goes at the end of this frame's update pass
  // Taken after the frame that carries out the destruction, because the item may still be updated
  // in that frame. Only later frames must leave the number alone.
  const int before = updates;
  engine.frame(1.0 / 60);
  EXPECT_EQ(updates, before);
}

TEST_F(DispatchTest, UISyncItemDisposeUnregisters) {
  int updates = 0;
  auto item = std::make_unique<RecordingItem>();
  item->updates = &updates;
  auto& ref = static_cast<RecordingItem&>(engine.createObject("Item").attach(std::move(item)));
  engine.frame(1.0 / 60);
  EXPECT_EQ(updates, 1);
  // Only the registration ends here; the item stays attached to its living object, so the
  // unchanged count is due to Dispose and not to destruction.
  ref.Dispose();
  engine.frame(1.0 / 60);
  EXPECT_EQ(updates, 1);
}

TEST_F(DispatchTest, FailingObserverEndsThePassForThatFrameOnly) {
  Recorder& a = make("a");
  Recorder& bad = make("bad");
  Recorder& c = make("c");
  dispatcher().AddObserver(&a);
  dispatcher().AddObserver(&bad);
  dispatcher().AddObserver(&c);
  // The first Update sees 1 and throws; the later ones see 0 or less and run normally.
  int failures = 1;
  bad.onUpdate = [&] {
    if (failures-- > 0) throw std::runtime_error("broken");
  };
  // The exception does not leave engine.frame, but it costs c its turn, since c stands behind the
  // failing observer.
  EXPECT_EQ(frame(), (Events{"a:update", "bad:update"}));
  bool logged = false;
  for (const auto& line : engine.log().lines())
    logged |=
        line.level == platform::Log::Level::Error && line.text.find("broken") != std::string::npos;
  EXPECT_TRUE(logged);
  // The failing observer stays listed: the next frame calls all three again.
  EXPECT_EQ(frame(), (Events{"a:update", "bad:update", "c:update"}));
}

TEST_F(DispatchTest, SceneChangeMakesAFreshEmptyDispatcher) {
  engine.setSceneSource([](Engine&, platform::Scene&) {});
  Recorder& a = make("a");
  SyncWithBehaviour& first = dispatcher();
  first.AddObserver(&a);
  EXPECT_EQ(first.object().name(), "Sync With Behaviour");
  EXPECT_EQ(&dispatcher(), &first);
  // Taken before the scene change, because `first` is a plain reference that must not be used once
  // its dispatcher is gone. The Ref turns false instead.
  const platform::Ref<SyncWithBehaviour> old(first);
  engine.loadScene("Next");
  engine.frame(1.0 / 60);
  EXPECT_FALSE(old);  // went with its scene
  SyncWithBehaviour& second = dispatcher();
  EXPECT_EQ(second.object().scene()->name(), "Next");
  EXPECT_TRUE(second.observerList().listed().empty());
  // The recorder a is still alive, but its registration went with the old dispatcher. An observer
  // that should run in the new scene has to be added again.
  EXPECT_EQ(frame(), Events{});
  EXPECT_EQ(frame(), Events{});
}

// A level loaded next to the menu registers from its first frame: it gets a dispatcher of its own
// scene, so its observer keeps running once the menu (and the menu's dispatcher) is unloaded.
struct LevelRegistrar : platform::Behaviour {
  // The scene source sets this while it builds the level, before onStart passes it to the
  // dispatcher.
  IBehaviorSync* observer = nullptr;
  void onStart() override { SyncWithBehaviour::Instance(engine()).AddObserver(observer); }
};

TEST_F(DispatchTest, LevelLoadedBesideTheMenuKeepsItsObserversWhenTheMenuGoes) {
  // Kept from before the load, so that this scene can be unloaded once the level has become the
  // active one.
  platform::Scene& menu = *engine.activeScene();
  Recorder& menuObserver = make("menu");
  dispatcher().AddObserver(&menuObserver);
  Recorder& levelObserver = make("level");
  engine.setSceneSource([&](Engine& e, platform::Scene& s) {
    auto& o = e.createObjectIn(s, "Level Root", nullptr, true);
    o.addComponent<LevelRegistrar>().observer = &levelObserver;
  });
  auto op = engine.loadSceneAsync("Level");
  frame();                                                     // built and activated
  // The level's observer is started in this frame but gets its first update later, while the
  // menu's observer runs on undisturbed.
  EXPECT_EQ(frame(), (Events{"level:start", "menu:update"}));  // the level's first frame
  ASSERT_TRUE(op->isDone);
  SyncWithBehaviour* levelDispatcher = nullptr;
  // Searched by type and scene, since dispatcher() gives just one and two scenes are loaded, each
  // with its own.
  for (auto* d : engine.findObjectsOfType<SyncWithBehaviour>()) {
    if (d->object().scene() == op->scene) levelDispatcher = d;
  }
  ASSERT_NE(levelDispatcher, nullptr);
  // The level becomes the active scene before the menu, which was active until now, is unloaded.
  engine.setActiveScene(*op->scene);
  engine.unloadSceneAsync(menu);
  frame();
  EXPECT_EQ(engine.sceneByName("Test"), nullptr);
  EXPECT_EQ(frame(), Events{"level:update"});
}

TEST_F(DispatchTest, AnchorsRunTheirObserversWhileTheirObjectIsActive) {
  platform::SceneObject& first = engine.createObject("First");
  platform::SceneObject& other = engine.createObject("Other");
  dispatcher().AddAnchor(first, 7);
  dispatcher().AddAnchor(other, 7);  // the key is taken: nothing
  EXPECT_EQ(first.getComponents<HTools::SyncWithBehaviourAnchor>().size(), 1u);
  EXPECT_EQ(other.getComponent<HTools::SyncWithBehaviourAnchor>(), nullptr);

  Recorder& anchored = make("anchored");
  // The observer is started at once but handed to the anchor: the dispatcher's own list stays
  // empty, as checked below.
  EXPECT_EQ(dispatcher().AddObserver(&anchored, 7), &anchored);
  EXPECT_EQ(events, Events{"anchored:start"});
  EXPECT_TRUE(dispatcher().observerList().listed().empty());
  engine.frame(1.0 / 60);
  EXPECT_EQ(frame(), Events{"anchored:update"});
  // Switching the object off pauses its observers without dropping them; when it is active again
  // they go on with no new registration and no second Start.
  first.setActive(false);
  EXPECT_EQ(frame(), Events{});
  first.setActive(true);
  EXPECT_EQ(frame(), Events{"anchored:update"});
  EXPECT_EQ(countLog(engine, "<color=red>No Sync Anchor</color>"), 0);
}

TEST_F(DispatchTest, MissingAnchorLogsTheRedLineAndFallsBackToTheDispatcher) {
  Recorder& a = make("a");
  Recorder& b = make("b");
  dispatcher().AddObserver(&a, 3);
  EXPECT_EQ(countLog(engine, "<color=red>No Sync Anchor</color>"), 1);
  // The fallback does not create an anchor for the key, so the second call logs the line again.
  dispatcher().AddObserver(&b, 3);
  EXPECT_EQ(countLog(engine, "<color=red>No Sync Anchor</color>"), 2);
  engine.frame(1.0 / 60);
  // Both landed in the dispatcher's own list, so they run in the order they were added.
  EXPECT_EQ(frame(), (Events{"a:update", "b:update"}));
}

TEST_F(DispatchTest, DestroyedAnchorKeepsItsKeyAndOnlyStartsObservers) {
  platform::SceneObject& holder = engine.createObject("Holder");
  dispatcher().AddAnchor(holder, 1);
  holder.destroy();
  // Lets the destruction take effect before the key is tried again.
  engine.frame(1.0 / 60);
  platform::SceneObject& again = engine.createObject("Again");
  dispatcher().AddAnchor(again, 1);
  EXPECT_EQ(again.getComponent<HTools::SyncWithBehaviourAnchor>(), nullptr);
  Recorder& a = make("a");
  events.clear();
  // The key still counts as taken, so this is not the missing-anchor case: there is no red line
  // and no fallback to the dispatcher. The observer is started and then never updated, because the
  // anchor that would run it is gone.
  dispatcher().AddObserver(&a, 1);
  EXPECT_EQ(events, Events{"a:start"});
  EXPECT_EQ(frame(), Events{});
  EXPECT_EQ(countLog(engine, "<color=red>No Sync Anchor</color>"), 0);
}

// ---------------------------------------------------------------- holder and entry point

struct HolderTest : ::testing::Test {
  Engine engine{quietOptions()};
  HolderTest() {
    engine.createScene("Test");
    // An empty scene is enough: the tests need loadScene to work, not any content.
    engine.setSceneSource([](Engine&, platform::Scene&) {});
  }
  // The flag is static and outlives the test, so it is put back; otherwise the case that sets it
  // to true would carry over into later tests in the same process.
  ~HolderTest() override { HomeTools::Other::AppParameters::LoadedFromLogo = false; }
  int countNamed(const std::string& name) {
    int n = 0;
    // The comparison adds 1 for each object with the name and 0 for the others.
    engine.forEachObject([&](platform::SceneObject& o) { n += o.name() == name; });
    return n;
  }
};

TEST_F(HolderTest, HolderSurvivesSceneChangesAndLaterHoldersDestroyThemselves) {
  HomeTools::SingletonCenter& holder = HomeTools::SingletonCenter::Instance(engine);
  EXPECT_EQ(holder.object().name(), "_instances");
  EXPECT_TRUE(holder.object().scene()->persistent());
  EXPECT_EQ(&HomeTools::SingletonCenter::Instance(engine), &holder);

  engine.loadScene("Next");
  engine.frame(1.0 / 60);
  // The same holder is found after the change because its object lives in the persistent scene,
  // not in the one that was replaced.
  EXPECT_EQ(&HomeTools::SingletonCenter::Instance(engine), &holder);

  // A scene that carries a holder of its own: that one removes its whole object.
  platform::SceneObject& second = engine.createObject("_instances");
  second.addComponent<HomeTools::SingletonCenter>();
  engine.frame(1.0 / 60);
  // One object is left, and the next check shows that it is the first holder, so the newcomer was
  // the one to go.
  EXPECT_EQ(countNamed("_instances"), 1);
  EXPECT_EQ(&HomeTools::SingletonCenter::Instance(engine), &holder);
}

struct CountingEntry : HomeTools::EntryPoint {
  // Static because the component removes itself after its run, so a count stored in it could not
  // be read afterwards.
  static inline int calls = 0;
  void InitComponents() override { ++calls; }
};

struct EntryCase {
  bool loadedFromLogo;
  int initCalls;
  // The number of `_instances` objects after the frame. CountingEntry does nothing but count, so a
  // holder found there comes from EntryPoint itself.
  int holders;
};

class EntryPointTest : public HolderTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryPointTest, RunsOnceAndRemovesItself) {
  const EntryCase& c = GetParam();
  HomeTools::Other::AppParameters::LoadedFromLogo = c.loadedFromLogo;
  // Shared by both cases through the class, so each starts it from 0.
  CountingEntry::calls = 0;
  platform::SceneObject& o = engine.createObject("Entry");
  o.addComponent<CountingEntry>();
  engine.frame(1.0 / 60);
  EXPECT_EQ(CountingEntry::calls, c.initCalls);
  EXPECT_EQ(countNamed("_instances"), c.holders);
  // True in both cases: the component goes even when the flag made it skip its work.
  EXPECT_EQ(o.getComponent<CountingEntry>(), nullptr);
  EXPECT_EQ(o.name(), "Entry");  // the object stays
}

// Without the flag the entry point initialises once and leaves one holder; with it set, neither
// happens.
INSTANTIATE_TEST_SUITE_P(Cases, EntryPointTest,
                         ::testing::Values(EntryCase{false, 1, 1}, EntryCase{true, 0, 0}));

}  // namespace
