// Pointer dispatch: the topmost catching graphic under a finger gets the down, graphics that do
// not catch taps let it through, the up goes to whoever got the down, a click needs the lift over
// that same object; masks, canvas order and buttons bound to operations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "support/QuietOptions.h"

using namespace platform;

namespace {

struct Recorder : Behaviour, PointerHandler {
  std::vector<std::string>* log = nullptr;
  void add(const char* what) { log->push_back(object().name() + ":" + what); }
  void onPointerDown(const PointerEvent&) override { add("down"); }
  void onPointerUp(const PointerEvent&) override { add("up"); }
  void onPointerClick(const PointerEvent&) override { add("click"); }
};

struct HoverRecorder : Behaviour, PointerHandler {
  std::vector<std::string>* log = nullptr;
  void add(const char* what) { log->push_back(object().name() + ":" + what); }
  void onPointerDown(const PointerEvent&) override { add("down"); }
  void onPointerUp(const PointerEvent&) override { add("up"); }
  void onPointerEnter(const PointerEvent&) override { add("enter"); }
  void onPointerExit(const PointerEvent&) override { add("exit"); }
};

struct Counter : Behaviour {
  int hits = 0;
  void Hit(int n) { hits += n; }
};
const Registration<Counter> counterRegistration("UiTestCounter",
                                                [](auto& t) { t.operation("Hit", &Counter::Hit); });

struct PointerFixture : ::testing::Test {
  std::vector<std::string> log;
  // Canvas scale 1: canvas units are pixels.
  Engine engine{test_support::quietOptions({.screenSize = {1080, 1920}})};
  Input& input = engine.addModule<Input>();
  UiSystem& ui = engine.addModule<UiSystem>();
  SceneObject* canvas = nullptr;

  void SetUp() override {
    engine.createScene("Test");
    canvas = &engine.createObject("Canvas");
    canvas->addComponent<Canvas>();
  }

  // A catching image centred at (x, y) of w x h, under `parent` (the canvas by default).
  SceneObject& image(const char* name, glm::vec2 centre, glm::vec2 size, bool record = true,
                     SceneObject* parent = nullptr) {
    SceneObject& o = engine.createObject(name, &(parent ? parent : canvas)->transform());
    UiRect& r = o.addComponent<UiRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0.5f, 0.5f};
    if (parent) {  // centred on the parent's centre instead
      r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    }
    r.anchoredPosition = centre;
    r.sizeDelta = size;
    o.addComponent<UiImage>();
    if (record) {
      auto rec = std::make_unique<Recorder>();
      rec->log = &log;
      o.attach(std::move(rec));
    }
    return o;
  }

  void touch(int finger, TouchPhase phase, glm::vec2 at) {
    ScriptedTouch s;
    s.finger = finger;
    s.phase = phase;
    s.position = at;
    input.feed(s);
    engine.frame(1.0 / 60.0);
  }
  void tap(glm::vec2 at) {
    touch(0, TouchPhase::Began, at);
    touch(0, TouchPhase::Ended, at);
  }
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(PointerFixture, TopmostCatchingGraphicGetsTheTapAndOthersLetItThrough) {
  image("Back", {540, 960}, {1080, 1920});
  SceneObject& front = image("Front", {540, 960}, {200, 200});
  SceneObject& glass = image("Glass", {540, 960}, {400, 400}, /*record=*/false);
  glass.getComponent<UiImage>()->raycastTarget = false;  // drawn on top, lets taps through

  tap({540, 960});
  EXPECT_EQ(log, (Events{"Front:down", "Front:up", "Front:click"}));
  EXPECT_EQ(ui.hitObject({540, 960}), &front);

  log.clear();
  front.getComponent<UiImage>()->raycastTarget = false;
  tap({540, 960});
  EXPECT_EQ(log, (Events{"Back:down", "Back:up", "Back:click"}));

  log.clear();
  front.getComponent<UiImage>()->raycastTarget = true;
  front.getComponent<UiImage>()->setEnabled(false);  // a switched-off graphic is not hit either
  tap({540, 960});
  EXPECT_EQ(log, (Events{"Back:down", "Back:up", "Back:click"}));
}

TEST_F(PointerFixture, TheUpGoesToTheObjectThatGotTheDown) {
  image("Back", {540, 960}, {1080, 1920});
  image("Front", {540, 960}, {200, 200});
  touch(0, TouchPhase::Began, {540, 960});
  touch(0, TouchPhase::Moved, {900, 300});  // off the front, over the back
  touch(0, TouchPhase::Ended, {900, 300});
  EXPECT_EQ(log, (Events{"Front:down", "Front:up"}));  // no click, nothing for the back

  log.clear();
  touch(0, TouchPhase::Began, {540, 960});
  touch(0, TouchPhase::Moved, {900, 300});
  touch(0, TouchPhase::Moved, {560, 950});  // back over the front before lifting
  touch(0, TouchPhase::Ended, {560, 950});
  EXPECT_EQ(log, (Events{"Front:down", "Front:up", "Front:click"}));

  log.clear();
  touch(0, TouchPhase::Began, {540, 960});
  touch(0, TouchPhase::Canceled, {540, 960});  // a canceled touch never clicks
  EXPECT_EQ(log, (Events{"Front:down", "Front:up"}));
}

TEST_F(PointerFixture, EveryFingerHasItsOwnPressAndEventsBubbleToAHandler) {
  SceneObject& left = image("Left", {300, 960}, {200, 200});
  image("Right", {800, 960}, {200, 200});
  image("Icon", {0, 0}, {50, 50}, /*record=*/false, &left);  // catches, no handler of its own
  touch(0, TouchPhase::Began, {300, 960});                   // on the icon: goes to Left
  touch(1, TouchPhase::Began, {800, 960});
  touch(1, TouchPhase::Ended, {800, 960});
  touch(0, TouchPhase::Ended, {300, 960});
  EXPECT_EQ(
      log, (Events{"Left:down", "Right:down", "Right:up", "Right:click", "Left:up", "Left:click"}));
}

TEST_F(PointerFixture, MasksClipHitsAndHigherCanvasesAreOnTop) {
  SceneObject& view = image("View", {540, 960}, {200, 200}, /*record=*/false);
  view.addComponent<Mask>();
  view.getComponent<UiImage>()->raycastTarget = false;
  image("Wide", {0, 0}, {800, 100}, /*record=*/true, &view);  // sticks out of the view
  tap({540, 960});
  tap({800, 960});  // outside the mask: nothing there
  EXPECT_EQ(log, (Events{"Wide:down", "Wide:up", "Wide:click"}));
  EXPECT_FALSE(ui.overCatchingGraphic({800, 960}));

  log.clear();
  SceneObject& overlay = engine.createObject("Overlay");
  overlay.addComponent<Canvas>().sortingOrder = 5;
  SceneObject& cover = engine.createObject("Cover", &overlay.transform());
  UiRect& r = cover.addComponent<UiRect>();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.sizeDelta = {0, 0};
  cover.addComponent<UiImage>();  // a full-screen blocker without a handler
  tap({540, 960});
  EXPECT_TRUE(log.empty());
  touch(2, TouchPhase::Began, {10, 10});
  EXPECT_TRUE(ui.pointerOverCatchingGraphic(2));
  overlay.setActive(false);
  EXPECT_FALSE(ui.pointerOverCatchingGraphic(2));
  EXPECT_FALSE(ui.pointerOverCatchingGraphic(7));  // no such finger
}

TEST_F(PointerFixture, EnterAndExitFollowTheFingerWhileItIsDown) {
  SceneObject& a = image("A", {300, 960}, {200, 200}, /*record=*/false);
  SceneObject& b = image("B", {800, 960}, {200, 200}, /*record=*/false);
  for (SceneObject* o : {&a, &b}) {
    auto rec = std::make_unique<HoverRecorder>();
    rec->log = &log;
    o->attach(std::move(rec));
  }
  touch(0, TouchPhase::Began, {300, 960});
  touch(0, TouchPhase::Moved, {310, 960});  // still over A: nothing new
  touch(0, TouchPhase::Moved, {800, 960});
  touch(0, TouchPhase::Moved, {540, 300});  // over nothing
  touch(0, TouchPhase::Moved, {800, 960});
  touch(0, TouchPhase::Ended, {800, 960});
  EXPECT_EQ(log, (Events{"A:enter", "A:down", "A:exit", "B:enter", "B:exit", "B:enter", "A:up",
                         "B:exit"}));
}

TEST_F(PointerFixture, TheDesktopMouseHoversBeforeAndAfterItsClick) {
  SceneObject& a = image("A", {300, 960}, {200, 200}, /*record=*/false);
  auto rec = std::make_unique<HoverRecorder>();
  rec->log = &log;
  a.attach(std::move(rec));
  auto mouse = [&](Uint32 type, int x, int yFromTop) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = yFromTop;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = yFromTop;
    }
    input.handleSdlEvent(e);
    engine.frame(1.0 / 60.0);
  };
  mouse(SDL_MOUSEMOTION, 300, 960);
  mouse(SDL_MOUSEBUTTONDOWN, 300, 960);
  mouse(SDL_MOUSEBUTTONUP, 300, 960);
  EXPECT_EQ(log, (Events{"A:enter", "A:down", "A:up"}));  // still hovering after the click
  mouse(SDL_MOUSEMOTION, 900, 100);
  EXPECT_EQ(log, (Events{"A:enter", "A:down", "A:up", "A:exit"}));
}

TEST_F(PointerFixture, ButtonsAndTriggersRunTheirBoundOperations) {
  SceneObject& target = engine.createObject("Target");
  Counter& counter = target.addComponent<Counter>();
  SceneObject& b = image("Button", {540, 960}, {200, 100}, /*record=*/false);
  Button& button = b.addComponent<Button>();
  button.onClick.calls.push_back({Ref<SceneObject>(target), "UiTestCounter", "Hit", 2});
  int listened = 0;
  button.addClickListener([&] { ++listened; });
  EventTrigger& trigger = b.addComponent<EventTrigger>();
  EventTriggerEntry down;
  down.event = PointerEventType::PointerDown;
  down.calls.calls.push_back({Ref<SceneObject>(target), "UiTestCounter", "Hit", 10});
  trigger.triggers.push_back(down);
  std::vector<std::string> order;
  trigger.addListener(PointerEventType::PointerUp, [&] { order.push_back("up"); });

  touch(0, TouchPhase::Began, {540, 960});
  EXPECT_EQ(counter.hits, 10);
  EXPECT_TRUE(button.pressed());
  EXPECT_EQ(b.getComponent<UiImage>()->tint(), button.pressedTint);
  touch(0, TouchPhase::Ended, {540, 960});
  EXPECT_EQ(counter.hits, 12);
  EXPECT_EQ(listened, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"up"}));
  EXPECT_EQ(b.getComponent<UiImage>()->tint(), Color{});

  button.setInteractable(false);
  tap({540, 960});
  EXPECT_EQ(counter.hits, 22);  // the trigger still hears the down; the button does not click
  EXPECT_EQ(listened, 1);

  // A bound target that is gone is skipped with a warning, never a crash.
  button.setInteractable(true);
  target.destroy();
  engine.frame(1.0 / 60.0);
  tap({540, 960});
  EXPECT_EQ(listened, 2);
  EXPECT_TRUE(engine.log().contains("the target object is gone"));
}
