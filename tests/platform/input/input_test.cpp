// Sampling of touches, the mouse and keys: phases and deltas per frame, taps shorter than a
// frame, the mouse as touch 0 until a touch screen speaks, and the phone's system keys.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "support/QuietOptions.h"

using namespace platform;

namespace {

EngineOptions quiet() {
  return test_support::quietOptions({.screenSize = {800, 600}});
}

ScriptedTouch step(int finger, TouchPhase phase, float x, float y) {
  ScriptedTouch s;
  s.finger = finger;
  s.phase = phase;
  s.position = {x, y};
  return s;
}

SDL_Event mouseButton(bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(bool down, SDL_Keycode code, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

struct InputTest : ::testing::Test {
  Engine engine{quiet()};
  Input& input = engine.addModule<Input>();
  void frame() { engine.frame(1.0 / 60.0); }
};

}  // namespace

TEST_F(InputTest, PhasesAndDeltasFollowTheFinger) {
  engine.createScene("Test");
  struct Expect {
    const char* what;
    TouchPhase feedPhase;
    bool feed;
    glm::vec2 at;
    int count;
    TouchPhase phase;
    glm::vec2 delta;
  };
  const Expect frames[] = {
      {"lands", TouchPhase::Began, true, {100, 50}, 1, TouchPhase::Began, {0, 0}},
      {"rests", TouchPhase::Moved, false, {}, 1, TouchPhase::Stationary, {0, 0}},
      {"moves", TouchPhase::Moved, true, {110, 45}, 1, TouchPhase::Moved, {10, -5}},
      {"lifts", TouchPhase::Ended, true, {112, 45}, 1, TouchPhase::Ended, {2, 0}},
  };
  for (const Expect& f : frames) {
    if (f.feed) input.feed(step(3, f.feedPhase, f.at.x, f.at.y));
    frame();
    ASSERT_EQ(input.touchCount(), f.count) << f.what;
    EXPECT_EQ(input.touches()[0].fingerId, 3) << f.what;
    EXPECT_EQ(input.touches()[0].phase, f.phase) << f.what;
    EXPECT_EQ(input.touches()[0].deltaPosition, f.delta) << f.what;
    EXPECT_EQ(input.newTouches().size(), f.phase == TouchPhase::Began ? 1u : 0u) << f.what;
  }
  frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, ATapWithinOneFrameShowsBeganThenEnded) {
  engine.createScene("Test");
  input.feed(step(0, TouchPhase::Began, 5, 5));
  input.feed(step(0, TouchPhase::Ended, 5, 5));
  input.feed(step(1, TouchPhase::Began, 9, 9));
  frame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(input.touches()[1].fingerId, 1);  // the newest touch is last
  EXPECT_EQ(input.newTouches().size(), 2u);
  frame();
  ASSERT_NE(input.touch(0), nullptr);
  EXPECT_EQ(input.touch(0)->phase, TouchPhase::Ended);
  EXPECT_EQ(input.touch(1)->phase, TouchPhase::Stationary);
  frame();
  EXPECT_EQ(input.touch(0), nullptr);
}

TEST_F(InputTest, MouseIsTouchZeroUntilATouchScreenSpeaks) {
  engine.createScene("Test");
  // No window: mouse points are pixels; y is flipped to count from the bottom.
  input.handleSdlEvent(mouseButton(true, 200, 100));
  frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].fingerId, 0);
  EXPECT_EQ(input.touches()[0].position, glm::vec2(200, 500));
  EXPECT_TRUE(input.mouseButtonDown(0));

  // A finger at the window's centre cancels the mouse's touch and takes the lowest free id.
  input.handleSdlEvent(finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f));
  frame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0)->phase, TouchPhase::Canceled);
  EXPECT_EQ(input.touches()[1].position, glm::vec2(400, 450));
  EXPECT_TRUE(input.touchScreen());

  input.handleSdlEvent(mouseButton(false, 200, 100));
  input.handleSdlEvent(mouseButton(true, 10, 10));  // no longer a finger
  frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
  EXPECT_TRUE(input.mouseButton(0));

  // Touches SDL synthesises from the mouse (and mouse events made from fingers) are ignored.
  SDL_Event fake = finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f);
  fake.tfinger.touchId = SDL_MOUSE_TOUCHID;
  EXPECT_FALSE(input.handleSdlEvent(fake));
  input.handleSdlEvent(finger(SDL_FINGERUP, 42, 0.5f, 0.25f));
  frame();
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
}

TEST_F(InputTest, KeysDownHeldUpAndSystemKeys) {
  engine.createScene("Test");
  EXPECT_EQ(keyFromSdl(SDLK_ESCAPE), Key::Escape);
  EXPECT_EQ(keyFromSdl(SDLK_AC_BACK), Key::Escape);
  EXPECT_EQ(keyFromSdl(SDLK_AC_HOME), Key::Home);
  EXPECT_EQ(keyFromSdl(SDLK_MENU), Key::Menu);
  EXPECT_EQ(keyFromSdl(SDLK_q), Key::Q);
  EXPECT_EQ(keyFromSdl(SDLK_F11), Key::F11);

  input.handleSdlEvent(key(true, SDLK_AC_BACK));
  frame();
  EXPECT_TRUE(input.keyDown(Key::Escape));
  EXPECT_TRUE(input.key(Key::Escape));
  input.handleSdlEvent(key(true, SDLK_AC_BACK, /*repeat=*/true));
  frame();
  EXPECT_FALSE(input.keyDown(Key::Escape));
  EXPECT_TRUE(input.key(Key::Escape));
  input.handleSdlEvent(key(false, SDLK_AC_BACK));
  frame();
  EXPECT_TRUE(input.keyUp(Key::Escape));
  EXPECT_FALSE(input.key(Key::Escape));
}

TEST_F(InputTest, LosingFocusCancelsFingersAndReleasesKeys) {
  engine.createScene("Test");
  input.feed(step(0, TouchPhase::Began, 5, 5));
  input.handleSdlEvent(key(true, SDLK_SPACE));
  frame();
  engine.postLifeEvent(LifeEvent::FocusLost);
  frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Canceled);
  EXPECT_FALSE(input.key(Key::Space));
  EXPECT_TRUE(input.keyUp(Key::Space));
}

// A finger the UI caught stays out of the free touches for its whole life, whatever the finger
// ids and landing order; its id, once lifted, comes back free.
TEST_F(InputTest, ACaughtFingerIsLeftOutOfTheFreeTouchesUntilItIsLifted) {
  engine.createScene("Test");
  auto freeIds = [&] {
    std::vector<int> ids;
    for (const Touch& t : input.freeTouches()) ids.push_back(t.fingerId);
    return ids;
  };
  input.feed(step(0, TouchPhase::Began, 10, 10));
  input.feed(step(1, TouchPhase::Began, 20, 20));
  frame();
  input.catchTouch(0);
  EXPECT_EQ(freeIds(), std::vector<int>{1});
  EXPECT_EQ(input.freeTouchCount(), 1);
  ASSERT_EQ(input.touchCount(), 2);  // every finger is still a touch
  EXPECT_TRUE(input.touches()[0].caughtByUi);
  EXPECT_TRUE(input.newTouches()[0].caughtByUi);

  input.feed(step(0, TouchPhase::Moved, 30, 30));
  input.feed(step(2, TouchPhase::Began, 40, 40));
  frame();  // held and moved: still the UI's
  EXPECT_EQ(freeIds(), (std::vector<int>{1, 2}));

  input.feed(step(0, TouchPhase::Ended, 30, 30));
  frame();
  EXPECT_EQ(freeIds(), (std::vector<int>{1, 2}));  // the lift is the UI's too
  frame();
  input.feed(step(0, TouchPhase::Began, 50, 50));
  frame();
  EXPECT_EQ(freeIds(), (std::vector<int>{1, 2, 0}));  // a new finger with the old id is free
  input.catchTouch(9);                                // no such finger: nothing changes
  EXPECT_EQ(input.freeTouchCount(), 3);
}

TEST_F(InputTest, ScriptPlaysByUnscaledTime) {
  engine.createScene("Test");
  engine.time().setTimeScale(0);  // taps go on in a frozen level
  input.play(ScriptedInput::parse(
      R"([{"time": 0.04, "finger": 0, "phase": "began", "x": 1, "y": 2}])", "s.json"));
  frame();  // starts at 0
  frame();  // starts at 1/60
  frame();  // starts at 2/60
  EXPECT_EQ(input.touchCount(), 0);
  frame();  // starts at 3/60, past 0.04
  EXPECT_EQ(input.touchCount(), 1);
  EXPECT_TRUE(input.scriptFinished());
}
