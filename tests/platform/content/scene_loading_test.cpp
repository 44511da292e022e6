// Scene loading modes through the content library: the first scene of the list, load by name at
// the end of the frame, persistent objects, additive asynchronous loads held back until allowed,
// the active scene and asynchronous unloads; templates placed by scenes and copied at run time.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentTestKit.h"
#include "platform/core/ContentError.h"
#include "platform/core/Transform.h"

using namespace platform;
using content_test::ContentProbe;

namespace {

// Builds the JSON of one ContentProbe component. The extra text is pasted as is after the label,
// so it must start with a comma: probe("kid", R"(, "target": "root")") gives {"type":
// "ContentProbe", "label": "kid", "target": "root"}. Nothing is escaped, so a quote in a label
// would break the file.
std::string probe(const std::string& label, const std::string& extra = "") {
  return R"({"type": "ContentProbe", "label": ")" + label + "\"" + extra + "}";
}

// Looks for an exact "label:hook" entry anywhere in the shared trace. It says nothing about order
// or repeats; tests that need those compare the whole trace or count entries.
bool traced(const std::string& event) {
  const auto& t = ContentProbe::trace();
  return std::find(t.begin(), t.end(), event) != t.end();
}

struct SceneLoading : ::testing::Test {
  content_test::ContentFolder content;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<ContentLibrary> library;

  // Every test gets a fresh folder and engine, but the trace is reached through a static call and
  // outlives them, so it is emptied before anything can record.
  void SetUp() override {
    ContentProbe::trace().clear();
    content.write("scenes/scenes.json", R"({"scenes": ["First", "Second", "Extra"]})");
    // One persistent root and one ordinary root with a child, so replacing or unloading this scene
    // must split its objects: Keeper stays while Old and OldChild go.
    content.write("scenes/First.json", R"({"objects": [
      {"name": "Keeper", "persistent": true, "components": [)" +
                                           probe("keeper") + R"(]},
      {"name": "Old", "components": [)" + probe("old") +
                                           R"(],
       "children": [{"name": "OldChild", "components": [)" +
                                           probe("oldchild") + R"(]}]}
    ]})");
    content.write("scenes/Second.json", R"({"objects": [
      {"name": "New", "components": [)" + probe("new") +
                                            R"(]},
      {"name": "Late", "active": false, "components": [)" +
                                            probe("late") + R"(]}
    ]})");
    content.write("scenes/Extra.json", R"({"objects": [
      {"name": "ExtraThing", "components": [)" +
                                           probe("extra") + R"(]},
      {"name": "ExtraKeeper", "persistent": true, "components": [)" +
                                           probe("extrakeeper") + R"(]}
    ]})");
    // The inner object is never closed before the bracket, so parsing fails on the first line of
    // the file. FailedLoadsLeaveNothingBehind relies on that line number in the log.
    content.write("scenes/Bad.json", "{\"objects\": [ {\"name\": \"Broken\" ]}");
    engine = std::make_unique<Engine>(content_test::quietEngine(content.root()));
    library = std::make_unique<ContentLibrary>(content.root());
    library->install(*engine);
  }
  void TearDown() override {
    // Left to member order, the library would go first, being declared last. Resetting the engine
    // here ends it while the library and the content folder still exist, and the trace is cleared
    // afterwards because hooks may still record during that teardown.
    engine.reset();
    ContentProbe::trace().clear();
  }
};

TEST_F(SceneLoading, FirstSceneOfTheListThenLoadByNameAtTheEndOfTheFrame) {
  library->loadSceneList(*engine);
  EXPECT_EQ(engine->sceneList(), (std::vector<std::string>{"First", "Second", "Extra"}));
  engine->openFirstScene();
  ASSERT_NE(engine->activeScene(), nullptr);
  EXPECT_EQ(engine->activeScene()->name(), "First");
  // Every object of the scene is created on activation, the persistent one too.
  EXPECT_EQ(ContentProbe::trace(),
            (std::vector<std::string>{"keeper:create", "old:create", "oldchild:create"}));
  // Activation ran only the create hooks; the start hooks wait for the first frame after it.
  engine->frame(0.02);
  EXPECT_TRUE(traced("keeper:start"));

  SceneObject* keeper = engine->find("Keeper");
  ASSERT_NE(keeper, nullptr);
  EXPECT_TRUE(keeper->scene()->persistent());
  // Ref reads as empty once its object is destroyed, so it can be tested after the scene change,
  // when a raw pointer to Old would dangle.
  const Ref<SceneObject> keeperRef(keeper), oldRef(engine->find("Old")),
      oldChildRef(engine->find("Old/OldChild"));
  ASSERT_TRUE(oldRef && oldChildRef);

  engine->loadScene("Second");
  // Nothing changes until the end of the frame.
  EXPECT_EQ(engine->sceneByName("Second"), nullptr);
  EXPECT_TRUE(oldRef);
  // Drops the hooks of the opening and the first frame, so the checks below see only what the
  // scene change itself caused.
  ContentProbe::trace().clear();
  engine->frame(0.02);
  EXPECT_FALSE(oldRef);
  EXPECT_FALSE(oldChildRef);
  EXPECT_TRUE(keeperRef);
  EXPECT_EQ(engine->find("Keeper"), keeperRef.get());
  EXPECT_NE(engine->find("New"), nullptr);
  // Late does exist in the new scene, but find skips inactive objects. The missing late:create
  // entry further down shows that its hooks have not run either.
  EXPECT_EQ(engine->find("Late"), nullptr);
  EXPECT_EQ(engine->activeScene()->name(), "Second");
  EXPECT_EQ(engine->sceneByName("First"), nullptr);
  EXPECT_EQ(engine->sceneHistory(), (std::vector<std::string>{"First", "Second"}));
  EXPECT_TRUE(traced("oldchild:destroy") && traced("old:destroy") && traced("new:create"));
  EXPECT_FALSE(traced("late:create"));  // inactive: created on its first activation
  EXPECT_FALSE(traced("keeper:destroy"));
  // New was created at the end of the frame just run, after that frame's start hooks, so its own
  // start comes one frame later.
  EXPECT_FALSE(traced("new:start"));
  engine->frame(0.02);
  EXPECT_TRUE(traced("new:start"));
}

TEST_F(SceneLoading, AdditiveLoadHoldsUntilAllowedThenActiveSceneAndUnload) {
  engine->openScene("First");
  const Ref<SceneObject> oldRef(engine->find("Old")), keeperRef(engine->find("Keeper"));
  Scene* first = engine->activeScene();
  ASSERT_NE(first, nullptr);

  auto op = engine->loadSceneAsync("Extra");
  // Must be cleared before the next frame runs, or the load could activate before the test looks
  // at it.
  op->allowSceneActivation = false;
  for (int i = 0; i < 4; ++i) {
    engine->frame(0.02);
    // A held load stops at 0.9 and stays there however many frames pass; 1 is reached only with
    // activation. Four frames show that it neither creeps up nor finishes by itself.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
  }
  EXPECT_EQ(engine->find("ExtraThing"), nullptr);
  EXPECT_EQ(engine->find("ExtraKeeper"), nullptr);
  EXPECT_FALSE(traced("extra:create"));
  EXPECT_FALSE(traced("extrakeeper:create"));

  op->allowSceneActivation = true;
  engine->frame(0.02);
  EXPECT_TRUE(op->isDone);
  EXPECT_FALSE(op->failed);
  EXPECT_FLOAT_EQ(op->progress, 1.f);
  EXPECT_TRUE(traced("extra:create"));
  EXPECT_TRUE(traced("extrakeeper:create"));
  SceneObject* extraKeeper = engine->find("ExtraKeeper");
  ASSERT_NE(extraKeeper, nullptr);
  // Activation puts the persistent object in the persistent scene instead of Extra, just as with
  // Keeper.
  EXPECT_TRUE(extraKeeper->scene()->persistent());
  const Ref<SceneObject> extraRef(engine->find("ExtraThing"));
  EXPECT_TRUE(extraRef);
  EXPECT_TRUE(oldRef);  // additive: the first scene stays
  // An additive load does not change the active scene, so an object created from outside any
  // component still lands in First. After setActiveScene the same call lands in Extra.
  EXPECT_EQ(engine->activeScene(), first);
  EXPECT_EQ(engine->createObject("MadeInFirst").scene(), first);

  Scene* extra = engine->sceneByName("Extra");
  ASSERT_NE(extra, nullptr);
  ASSERT_TRUE(engine->setActiveScene(*extra));
  EXPECT_EQ(engine->createObject("MadeInExtra").scene(), extra);

  // This only requests the unload. The scene lives until the coming frame, which is why first can
  // still be passed on the next line; after that frame the test looks it up by name and no longer
  // uses the pointer.
  auto unload = engine->unloadSceneAsync(*first);
  EXPECT_FALSE(engine->setActiveScene(*first));  // a scene being unloaded cannot become active
  engine->frame(0.02);
  EXPECT_TRUE(unload->isDone);
  EXPECT_FALSE(oldRef);
  EXPECT_EQ(engine->find("MadeInFirst"), nullptr);
  // Keeper was read from First's file but belongs to the persistent scene, so unloading First does
  // not reach it.
  EXPECT_TRUE(keeperRef);
  EXPECT_TRUE(extraRef);
  EXPECT_NE(engine->find("MadeInExtra"), nullptr);
  EXPECT_EQ(engine->sceneByName("First"), nullptr);
  EXPECT_EQ(engine->sceneHistory(), (std::vector<std::string>{"First", "Extra"}));
}

// Three requests overlap: a held additive load of Extra, an unload of First and a replacing load
// of Second. The replacement wins, yet both operations must still end, so that code waiting on
// them is not left hanging.
TEST_F(SceneLoading, LoadByNameWhileAsynchronousOperationsArePending) {
  engine->openScene("First");
  auto held = engine->loadSceneAsync("Extra");
  held->allowSceneActivation = false;
  engine->frame(0.02);
  ASSERT_FLOAT_EQ(held->progress, 0.9f);
  Scene* first = engine->activeScene();
  auto unload = engine->unloadSceneAsync(*first);
  engine->loadScene("Second");  // replaces every scene at the end of this frame
  engine->frame(0.02);
  EXPECT_TRUE(unload->isDone);
  EXPECT_EQ(engine->activeScene()->name(), "Second");
  // The held scene went with the others: its operation ends without a scene.
  held->allowSceneActivation = true;
  // Permission comes only after the replacement. These frames give the held load a chance to
  // activate late, which it must not do.
  engine->frame(0.02);
  engine->frame(0.02);
  EXPECT_TRUE(held->isDone);
  EXPECT_TRUE(held->failed);
  EXPECT_EQ(held->scene, nullptr);
  EXPECT_EQ(engine->find("ExtraThing"), nullptr);
  EXPECT_EQ(engine->find("ExtraKeeper"), nullptr);  // persistent, but its scene never came alive
  EXPECT_FALSE(traced("extra:create"));
  EXPECT_FALSE(traced("extrakeeper:create"));
  EXPECT_NE(engine->find("New"), nullptr);
  EXPECT_NE(engine->find("Keeper"), nullptr);
}

TEST_F(SceneLoading, FailedLoadsLeaveNothingBehind) {
  engine->openScene("First");
  // Taken with First already open, so an object left over from a half-built scene would show up as
  // a higher count.
  const int before = content_test::objectCount(*engine);
  auto op = engine->loadSceneAsync("Bad");
  engine->frame(0.02);
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->failed);
  EXPECT_EQ(engine->sceneByName("Bad"), nullptr);
  EXPECT_EQ(content_test::objectCount(*engine), before);
  bool logged = false;
  for (const auto& line : engine->log().lines()) {
    if (line.text.find("Bad.json:1:") != std::string::npos) logged = true;
  }
  EXPECT_TRUE(logged);

  auto missing = engine->loadSceneAsync("Nowhere");
  engine->frame(0.02);
  EXPECT_TRUE(missing->failed);
  // The same broken file is reported differently by each route: the asynchronous load marks its
  // operation as failed, while the direct open throws to its caller.
  EXPECT_THROW(engine->openScene("Bad"), ContentError);
  EXPECT_EQ(engine->sceneByName("Bad"), nullptr);
}

TEST_F(SceneLoading, TemplatesPlacedByAScene) {
  content.write("templates/Props/Pair.json", R"({
    "id": "root", "name": "Pair",
    "components": [)" + probe("pair", R"(, "target": "kid", "count": 1)") +
                                                 R"(],
    "children": [{"id": "kid", "name": "Kid", "components": [)" +
                                                 probe("kid", R"(, "target": "root")") + R"(]}]
  })");
  // An override without a path changes the template's root, and one with a path finds the child by
  // name, "Kid". References use ids instead: "right/kid" is the id of the placement followed by
  // the id inside the template, which keeps the two copies apart.
  content.write("scenes/Placed.json", R"({"objects": [
    {"template": "Props/Pair", "id": "left", "name": "Left", "position": [-1, 0, 0],
     "overrides": [{"type": "ContentProbe", "field": "count", "value": 5},
                   {"path": "Kid", "type": "ContentProbe", "field": "label", "value": "leftkid"}]},
    {"template": "Props/Pair", "id": "right", "name": "Right", "position": [1, 0, 0]},
    {"name": "Watcher", "components": [)" +
                                          probe("watcher", R"(, "target": "right/kid",
       "peers": ["left", "left/kid", "right", null])") +
                                          R"(]}
  ]})");
  engine->openScene("Placed");
  SceneObject* left = engine->find("Left");
  SceneObject* right = engine->find("Right");
  SceneObject* watcher = engine->find("Watcher");
  ASSERT_TRUE(left && right && watcher);
  auto* lp = left->getComponent<ContentProbe>();
  auto* rp = right->getComponent<ContentProbe>();
  SceneObject* leftKid = &left->transform().find("Kid")->object();
  SceneObject* rightKid = &right->transform().find("Kid")->object();
  // Each copy's references point inside that copy.
  EXPECT_EQ(lp->target.get(), leftKid);
  EXPECT_EQ(rp->target.get(), rightKid);
  EXPECT_EQ(leftKid->getComponent<ContentProbe>()->target.get(), left);
  EXPECT_EQ(lp->count, 5);
  // The right copy has no overrides and keeps the template's 1, so the 5 set on the left copy did
  // not leak into the shared template.
  EXPECT_EQ(rp->count, 1);
  EXPECT_EQ(leftKid->getComponent<ContentProbe>()->label, "leftkid");
  EXPECT_EQ(rightKid->getComponent<ContentProbe>()->label, "kid");
  EXPECT_FLOAT_EQ(left->transform().position().x, -1);
  auto* wp = watcher->getComponent<ContentProbe>();
  EXPECT_EQ(wp->target.get(), rightKid);
  // The null entry keeps its place in the list, so the size is 4 and not 3. The assertion also
  // guards the indexing below.
  ASSERT_EQ(wp->peers.size(), 4u);
  EXPECT_EQ(wp->peers[0].get(), left);
  EXPECT_EQ(wp->peers[1].get(), leftKid);
  EXPECT_EQ(wp->peers[2].get(), right);
  EXPECT_FALSE(wp->peers[3]);
}

TEST_F(SceneLoading, TemplatesCopiedAtRunTime) {
  content.write("templates/Props/Pair.json", R"({
    "id": "root", "name": "Pair",
    "components": [)" + probe("pair", R"(, "target": "kid")") +
                                                 R"(],
    "children": [{"id": "kid", "name": "Kid"}]
  })");
  engine->openScene("First");
  SceneObject* a = engine->instantiate(std::string("Props/Pair"));
  SceneObject* b = engine->instantiate(std::string("Props/Pair"));
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->getComponent<ContentProbe>()->target.get(), &a->transform().find("Kid")->object());
  EXPECT_EQ(b->getComponent<ContentProbe>()->target.get(), &b->transform().find("Kid")->object());
  // No frame has run since the copies were made, so instantiate itself must have run the create
  // hook, once for each copy.
  EXPECT_EQ(std::count(ContentProbe::trace().begin(), ContentProbe::trace().end(), "pair:create"),
            2);
  EXPECT_EQ(a->scene(), engine->activeScene());

  // A missing or unsafe template path is a log line and no object, never a crash.
  const int before = content_test::objectCount(*engine);
  EXPECT_EQ(engine->instantiate(std::string("Props/Missing")), nullptr);
  // Seen from the templates folder this path leads to a scene file that does exist, so the null
  // result comes from rejecting the path and not from a missing file. The log check below confirms
  // it.
  EXPECT_EQ(engine->instantiate(std::string("../scenes/First")), nullptr);
  EXPECT_EQ(engine->instantiate(std::string("/etc/passwd")), nullptr);
  EXPECT_TRUE(engine->log().contains("bad template path '../scenes/First'"));
  EXPECT_EQ(content_test::objectCount(*engine), before);
}

}  // namespace
