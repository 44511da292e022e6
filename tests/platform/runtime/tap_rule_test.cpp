// The engine's tap rule, on the standard modules: a finger that lands on a UI graphic that
// catches taps is the UI's (its pointer events) and never reaches the 3D scene (no tap on the
// object behind it, and it is not among the free touches a physics step reads); a finger beside
// the graphic taps the object.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "support/QuietOptions.h"

using namespace platform;

namespace {

// Counts taps and records the pointer events of the fingers that pressed it ("press x,y", ...).
struct TapCounter : Behaviour {
  int taps = 0;
  std::vector<std::string> events;
  void onTapped() override { ++taps; }
  void onPressed(const glm::vec2& p) override { record("press", p); }
  void onDragged(const glm::vec2& p) override { record("drag", p); }
  void onReleased(const glm::vec2& p) override { record("release", p); }
  void record(const char* what, const glm::vec2& p) {
    events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                     std::to_string(static_cast<int>(p.y)));
  }
};

// Counts, in the physics steps, the free touches that landed (what a shooter would fire on).
struct FreeTouchProbe : Behaviour {
  int landed = 0;
  int seenByStep = 0;
  void onFixedUpdate() override {
    const Input* input = engine().module<Input>();
    for (const Touch& t : input->freeTouches()) {
      if (t.phase == TouchPhase::Began) ++landed;
    }
    ++seenByStep;
  }
};

struct DownRecorder : Behaviour, PointerHandler {
  int downs = 0;
  void onPointerDown(const PointerEvent&) override { ++downs; }
};

// Shows an object in the physics steps (a control that appears between the sample and the taps).
struct ShowInStep : Behaviour {
  SceneObject* target = nullptr;
  void onFixedUpdate() override { target->setActive(true); }
};

RuntimeOptions headless() {
  RuntimeOptions o;
  // Canvas scale 1: canvas units are pixels.
  o.engine =
      test_support::quietOptions({.contentRoot = "no-content-here", .screenSize = {1080, 1920}});
  return o;
}

struct TapRule : ::testing::Test {
  Runtime runtime{headless()};
  Engine& engine = runtime.engine();
  Input& input = *engine.module<Input>();
  TapCounter* wall = nullptr;
  FreeTouchProbe* probe = nullptr;
  DownRecorder* button = nullptr;
  const glm::vec2 onButton{200, 200};
  const glm::vec2 beside{540, 960};

  void SetUp() override {
    engine.createScene("Test");
    SceneObject& camera = engine.createObject("Camera");
    camera.addComponent<Camera>();
    probe = &camera.addComponent<FreeTouchProbe>();
    // A wall filling the view, 10 units ahead.
    SceneObject& w = engine.createObject("Wall");
    w.transform().setPosition({0, 0, 10});
    w.addComponent<BoxCollider>().setSize({100, 100, 1});
    wall = &w.addComponent<TapCounter>();
    // A button over the bottom-left of the screen.
    SceneObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    SceneObject& b = engine.createObject("Button", &canvas.transform());
    UiRect& r = b.addComponent<UiRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.anchoredPosition = onButton;
    r.sizeDelta = {200, 200};
    b.addComponent<UiImage>();
    button = &b.addComponent<DownRecorder>();
    runtime.runFrame(1.0 / 60);
  }

  void touch(int finger, TouchPhase phase, glm::vec2 at) {
    input.feed({0.0, finger, phase, at});
    runtime.runFrame(1.0 / 60);
  }
};

TEST_F(TapRule, AFingerOnTheButtonIsTheUisAndAFingerBesideItTapsTheScene) {
  ASSERT_NE(engine.module<UiSystem>()->hitObject(onButton), nullptr);
  ASSERT_EQ(engine.module<UiSystem>()->hitObject(beside), nullptr);

  touch(0, TouchPhase::Began, onButton);
  EXPECT_EQ(button->downs, 1);
  EXPECT_EQ(wall->taps, 0);
  EXPECT_EQ(probe->landed, 0);
  EXPECT_GT(probe->seenByStep, 0);
  touch(0, TouchPhase::Ended, onButton);

  touch(0, TouchPhase::Began, beside);
  EXPECT_EQ(wall->taps, 1);
  EXPECT_EQ(probe->landed, 1);
  EXPECT_EQ(button->downs, 1);
}

TEST_F(TapRule, AFingerOnTheButtonWhileAnotherIsHeldAddsNoFreeTouch) {
  touch(0, TouchPhase::Began, beside);
  touch(1, TouchPhase::Began, onButton);
  EXPECT_EQ(input.touchCount(), 2);
  ASSERT_EQ(input.freeTouchCount(), 1);
  EXPECT_EQ(input.freeTouches()[0].fingerId, 0);
  EXPECT_EQ(wall->taps, 1);
  EXPECT_EQ(button->downs, 1);
}

TEST_F(TapRule, AFingerHeldOnTheButtonThroughAFrozenFrameStaysTheUis) {
  // A pause control freezes time; the finger that pressed it is still down when time goes on.
  engine.time().setTimeScale(0);
  touch(0, TouchPhase::Began, onButton);
  const int steps = probe->seenByStep;
  touch(0, TouchPhase::Stationary, onButton);
  EXPECT_EQ(probe->seenByStep, steps);  // no physics step at time scale 0
  engine.time().setTimeScale(1);
  touch(0, TouchPhase::Moved, beside);  // even dragged off the button
  EXPECT_GT(probe->seenByStep, steps);
  EXPECT_EQ(input.freeTouchCount(), 0);
  EXPECT_EQ(wall->taps, 0);
}

TEST_F(TapRule, AControlThatAppearsUnderAFreeFingerIsNotPressedByIt) {
  button->object().setActive(false);
  engine.find("Camera")->addComponent<ShowInStep>().target = &button->object();
  touch(0, TouchPhase::Began, onButton);  // nothing catches it when it lands
  EXPECT_EQ(wall->taps, 1);
  EXPECT_EQ(button->downs, 0);
  touch(0, TouchPhase::Ended, onButton);
  touch(0, TouchPhase::Began, onButton);  // the next finger there is the control's
  EXPECT_EQ(button->downs, 1);
  EXPECT_EQ(wall->taps, 1);
}

TEST_F(TapRule, AFingerThatPressesAnObjectDragsAndReleasesItWhereverItGoes) {
  touch(0, TouchPhase::Began, beside);
  touch(0, TouchPhase::Stationary, beside);
  touch(0, TouchPhase::Moved, {600, 1000});
  touch(0, TouchPhase::Moved, onButton);  // over the UI now: still the object's finger
  touch(0, TouchPhase::Ended, onButton);
  EXPECT_EQ(wall->events, (std::vector<std::string>{"press 540,960", "drag 600,1000",
                                                    "drag 200,200", "release 200,200"}));
  EXPECT_EQ(wall->taps, 1);
  EXPECT_EQ(button->downs, 0);
  touch(0, TouchPhase::Began, beside);
  touch(0, TouchPhase::Canceled, beside);  // the system took the finger: a release too
  EXPECT_EQ(wall->events.back(), "release 540,960");
}

TEST_F(TapRule, AFingerTheUiCaughtOrThatMissedEverythingPressesNothing) {
  touch(0, TouchPhase::Began, onButton);
  touch(0, TouchPhase::Moved, beside);  // dragged off the button onto the object
  touch(0, TouchPhase::Ended, beside);
  wall->object().transform().setPosition({0, 0, -10});  // behind the camera: nothing under a finger
  touch(1, TouchPhase::Began, beside);
  touch(1, TouchPhase::Ended, beside);
  EXPECT_TRUE(wall->events.empty());
  EXPECT_EQ(wall->taps, 0);
}

TEST_F(TapRule, AnObjectDestroyedWhileHeldHearsNothingMore) {
  touch(0, TouchPhase::Began, beside);
  wall->object().destroy();
  touch(0, TouchPhase::Moved, {600, 1000});
  touch(0, TouchPhase::Ended, {600, 1000});
  EXPECT_EQ(engine.find("Wall"), nullptr);  // and nothing was delivered to the freed wall
}

}  // namespace
