// UI components in content files: controls bound to operations load, survive a copy with their
// bindings pointing into the copy, and bad bindings are refused naming the file, object and field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/anim/AnimatedProperty.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "support/QuietOptions.h"

using namespace platform;

namespace {

struct Tally : Behaviour {
  int count = 0;
  // Sums the arguments instead of counting calls, so a total of 3 after one click shows that the
  // "arg" of the binding arrived.
  void Add(int n) { count += n; }
};
// Content files know the component only as "UiContentTally". The C++ name is not registered, and
// one of the refused bindings below relies on that.
const Registration<Tally> tallyRegistration("UiContentTally",
                                            [](auto& t) { t.operation("Add", &Tally::Add); });

struct ContentFixture : ::testing::Test {
  // Carries the test's name, so tests using this fixture do not share a directory. It is declared
  // before library because members are initialised in order and library is built from it.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("ui_content_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  Engine engine{test_support::quietOptions()};
  ContentLibrary library{dir};

  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Takes the JSON array of objects, wraps it in a scene file and opens it as the first scene; a
  // ContentError raised on the way reaches the caller. Calling it again in one test overwrites
  // scene.json.
  void load(const std::string& objects) {
    const std::filesystem::path file = dir / "scene.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the library is pointed at the file.
    std::ofstream(file) << "{\"objects\": " << objects << "}";
    library.mapScene("UiScene", file);
    library.install(engine);
    engine.setSceneList({"UiScene"});
    engine.openFirstScene();
  }
};

// Bindings name their targets by "id", not by "name". Ok's button adds 3 to the counter outside
// the panel and switches off the panel that contains it. Its event trigger refers to "label",
// which appears only further down among Ok's own children, so a target may be named before it is
// defined.
const char* kPanel = R"([
  {"name": "Counter", "id": "counter", "components": [{"type": "UiContentTally"}]},
  {"name": "Panel", "id": "panel", "components": [
    {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Image", "color": [0, 0, 0, 0.5]}
  ], "children": [
    {"name": "Ok", "id": "ok", "components": [
      {"type": "UiRect", "sizeDelta": [200, 80]},
      {"type": "Image", "sprite": "sprites/button.png", "imageType": "filled",
       "fillMethod": "horizontal", "fillOrigin": "right"},
      {"type": "Button", "onClick": [
        {"target": "counter", "component": "UiContentTally", "operation": "Add", "arg": 3},
        {"target": "panel", "component": "SceneObject", "operation": "SetActive", "arg": false}]},
      {"type": "EventTrigger", "triggers": [
        {"event": "pointerDown", "calls": [
          {"target": "label", "component": "SceneObject", "operation": "SetActive", "arg": false}]}]}
    ], "children": [
      {"name": "Label", "id": "label", "components": [
        {"type": "Text", "text": "Ok", "fontSize": 40, "alignment": "middleCenter", "bold": true}]}
    ]}
  ]}
])";

}  // namespace

TEST_F(ContentFixture, BoundControlsLoadAndCopiesBindTheirOwnTargets) {
  load(kPanel);
  SceneObject* ok = engine.find("Panel/Ok");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->getComponent<UiImage>()->type, ImageType::Filled);
  EXPECT_EQ(ok->getComponent<UiImage>()->fillOrigin, ImageFillOrigin::Right);
  EXPECT_EQ(engine.find("Label")->getComponent<UiText>()->alignment, TextAnchor::MiddleCenter);

  Button* button = ok->getComponent<Button>();
  button->click();
  EXPECT_EQ(engine.find("Counter")->getComponent<Tally>()->count, 3);
  EXPECT_EQ(engine.find("Panel"), nullptr);  // switched itself off

  // A copy's bindings to objects inside the copy point at the copy; outside ones stay.
  SceneObject* panel = ok->parent();
  // The panel was reached through ok->parent() because find no longer returns it once it is off.
  // It is switched on again before the copy, so both start active and the next click shows which
  // of them it turns off.
  panel->setActive(true);
  SceneObject& copy = engine.instantiate(*panel);
  SceneObject& copyOk = copy.transform().child(0)->object();
  ASSERT_NE(copyOk.getComponent<Button>(), nullptr);
  // The counter was not copied, so this click adds 3 to the same one, making 6, while the panel
  // call has to switch off the copy and leave the original on.
  copyOk.getComponent<Button>()->click();
  EXPECT_EQ(engine.find("Counter")->getComponent<Tally>()->count, 6);
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_TRUE(panel->activeSelf());

  copyOk.getComponent<EventTrigger>()->fire(PointerEventType::PointerDown);
  EXPECT_FALSE(copyOk.children()[0]->activeSelf());
  EXPECT_TRUE(ok->children()[0]->activeSelf());
}

TEST_F(ContentFixture, BadBindingsAreRefusedWithTheirPlace) {
  struct Case {
    const char* field;
    const char* expected;
  };
  const Case cases[] = {
      {R"("onClick": [{"target": "counter", "component": "UiContentTally", "operation": "Ad"}])",
       "field 'onClick[0]': 'UiContentTally' has no operation 'Ad'"},
      {R"("onClick": [{"target": "counter", "component": "Tally", "operation": "Add"}])",
       "unknown component type 'Tally'"},
      {R"("onClick": [{"target": "nobody", "component": "UiContentTally", "operation": "Add"}])",
       "no object with id 'nobody'"},
      {R"("onClick": [{"target": "self", "component": "UiContentTally", "operation": "Add"}])",
       "object 'B' has no UiContentTally"},
      {R"("onClick": [{"target": "counter", "component": "UiContentTally", "operation": "Add",
          "arg": [1]}])",
       "onClick[0].arg': an argument is a bool, a number or a string"},
      {R"("onClick": [{"component": "UiContentTally", "operation": "Add"}])",
       "a call needs \"target\""},
      {R"("onClick": {"target": "counter"})", "expected a list of calls"},
      {R"("interactable": 1)", "field 'interactable': expected true or false"},
  };
  for (const Case& c : cases) {
    // Each field is spliced into the Button of object B, so the message must name the same file,
    // object and component in each case. B's id is "self" and it has no tally, so the binding to
    // "self" finds its object but not the component.
    const std::string scene = std::string(R"([{"name": "Counter", "id": "counter",
                         "components": [{"type": "UiContentTally"}]},
                        {"name": "B", "id": "self", "components": [{"type": "Button", )") +
                              c.field + "}]}]";
    try {
      load(scene);
      // Reached only when load returned normally, so a bad field that is accepted fails the test
      // instead of passing unnoticed.
      ADD_FAILURE() << "accepted: " << c.field;
    } catch (const ContentError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("scene.json: object 'B': component 'Button'"), std::string::npos)
          << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
  try {
    load(R"([{"name": "T", "components": [{"type": "EventTrigger", "triggers": [
             {"event": "pointerPress", "calls": []}]}]}])");
    ADD_FAILURE();
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("field 'triggers[0]': \"event\" is one of pointerDown"),
              std::string::npos)
        << e.what();
  }
  try {
    load(R"([{"name": "I", "components": [{"type": "Image", "fillMethod": "radial"}]}])");
    ADD_FAILURE();
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("'radial' is not one of horizontal, vertical, radial360"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(ContentFixture, AnimationClipsCanDriveUiProperties) {
  load(kPanel);
  SceneObject& ok = *engine.find("Panel/Ok");
  // Looks a property up by name and runs each of its setters on the object. A failed ASSERT inside
  // the lambda returns only from the lambda, so the calls and checks after it still run.
  auto set = [&](const char* name, float v) {
    const AnimatedProperty* p = AnimatedProperties::instance().find(name);
    ASSERT_NE(p, nullptr) << name;
    for (const AnimatedSetter& s : p->setters) s(ok, v);
  };
  set("color.a", 0.25f);
  set("fillAmount", 1.5f);
  set("anchoredPosition.y", 30.0f);
  set("sizeDelta.x", 240.0f);
  set("scale", 1.2f);
  EXPECT_EQ(ok.getComponent<UiImage>()->color.a, 0.25f);
  EXPECT_EQ(ok.getComponent<UiImage>()->fillAmount, 1.0f);  // clamped
  EXPECT_EQ(ok.getComponent<UiRect>()->anchoredPosition.y, 30.0f);
  EXPECT_EQ(ok.getComponent<UiRect>()->sizeDelta.x, 240.0f);
  // The single value given for "scale" must reach all three axes.
  EXPECT_EQ(ok.transform().localScale(), glm::vec3(1.2f));
}
