// The screen covers: the per-frame approach and its end, callbacks, the tap blocking of the level
// covers, and the menu cover's music and loading line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/AdditionalBlackout.h"
#include "course/GameBlackout.h"
#include "course/ScreenBlackoutControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "support/QuietOptions.h"

using namespace platform;

namespace {

struct FaderScene : ::testing::Test {
  Engine engine{test_support::quietOptions({.screenSize = {1080, 1920}})};
  UiSystem& ui = engine.addModule<UiSystem>();
  SceneObject* canvas = nullptr;

  void SetUp() override {
    engine.createScene("Level");
    canvas = &engine.createObject("Canvas");
    canvas->addComponent<Canvas>();
  }

  // A full-screen image under the canvas (later ones draw on top).
  SceneObject& fullScreen(const char* name) {
    SceneObject& o = engine.createObject(name, &canvas->transform());
    UiRect& r = o.addComponent<UiRect>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    o.addComponent<UiImage>();
    return o;
  }

  void frame() { engine.frame(1.0 / 60); }
  // Frames until the cover stops fading; the number of frames run.
  template <class F>
  int framesUntilIdle(const F& fader) {
    int n = 0;
    while (fader.fading() && n < 1000) {
      frame();
      ++n;
    }
    return n;
  }
};

TEST_F(FaderScene, FadeAtRateOneTenthFromOpaqueEndsInFrame44) {
  SceneObject& o = fullScreen("Blackout");
  GameBlackout& cover = o.addComponent<GameBlackout>();
  EXPECT_EQ(GameBlackout::Instance.get(), &cover);
  EXPECT_FLOAT_EQ(o.getComponent<UiImage>()->alpha(), 1);  // opaque at once
  EXPECT_EQ(framesUntilIdle(cover), 44);
  EXPECT_FLOAT_EQ(o.getComponent<UiImage>()->alpha(), 0);
}

TEST_F(FaderScene, OfTwoFadesOnlyTheSecondCallbackRunsOnce) {
  AdditionalBlackout& cover = fullScreen("Dim").addComponent<AdditionalBlackout>();
  EXPECT_FALSE(cover.fading());  // the dimmer starts clear and idle
  std::vector<std::string> calls;
  cover.StartVisible(0.57f, [&] { calls.push_back("first"); });
  frame();
  cover.StartVisible(0, [&] { calls.push_back("second"); });
  framesUntilIdle(cover);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(FaderScene, AFadeToTheCurrentAlphaCallsBackInTheNextFrame) {
  AdditionalBlackout& cover = fullScreen("Dim").addComponent<AdditionalBlackout>();
  int calls = 0;
  cover.StartVisible(0, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  frame();
  EXPECT_EQ(calls, 1);
}

TEST_F(FaderScene, ACallbackMayStartAFadeWithItsOwnCallback) {
  AdditionalBlackout& cover = fullScreen("Dim").addComponent<AdditionalBlackout>();
  std::vector<std::string> calls;
  cover.StartVisible(1, [&] {
    calls.push_back("up");
    cover.StartVisible(0, [&] { calls.push_back("down"); });
  });
  framesUntilIdle(cover);
  EXPECT_EQ(calls, (std::vector<std::string>{"up", "down"}));
}

TEST_F(FaderScene, ALevelCoverCatchesTapsOnlyAboveOneHundredth) {
  SceneObject& button = fullScreen("Pause");
  AdditionalBlackout& cover = fullScreen("Dim").addComponent<AdditionalBlackout>();
  const glm::vec2 centre{540, 960};
  EXPECT_EQ(ui.hitObject(centre), &button);  // clear: taps pass
  struct Case {
    float alpha;
    bool blocks;
  };
  for (Case c : {Case{0.57f, true}, Case{0.011f, true}, Case{0.01f, false}, Case{0, false}}) {
    cover.SetupAlpha(c.alpha);
    EXPECT_EQ(ui.hitObject(centre), c.blocks ? &cover.object() : &button) << c.alpha;
  }
}

// The level's opening cover catches every finger while it is visible, and the flight runs
// beneath it from the first step: on a slow device it must clear as soon as on a fast one.
TEST_F(FaderScene, ALevelCoverStopsCatchingTapsAfterTheSameTimeAtAnyFrameRate) {
  const glm::vec2 centre{540, 960};
  for (double frameSeconds : {1.0 / 60, 1.0 / 20, 1.0 / 10, 1.0 / 5}) {
    Engine e{test_support::quietOptions({.screenSize = {1080, 1920}})};
    UiSystem& system = e.addModule<UiSystem>();
    e.createScene("Level");
    SceneObject& root = e.createObject("Canvas");
    root.addComponent<Canvas>();
    SceneObject& o = e.createObject("Blackout", &root.transform());
    UiRect& r = o.addComponent<UiRect>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    o.addComponent<UiImage>();
    o.setActive(false);
    GameBlackout& cover = o.addComponent<GameBlackout>();
    cover.speed = 0.2f;  // the levels' rate: 21 frames at 60 a second
    o.setActive(true);
    while (system.hitObject(centre) && e.time().time() < 10) e.frame(frameSeconds);
    EXPECT_NEAR(e.time().time(), 21.0 / 60, frameSeconds + 1e-6) << frameSeconds;
  }
}

TEST_F(FaderScene, MenuCoverOpensBlackWithSilentMusicAndFadesInAtTwiceItsSpeed) {
  SceneObject& o = fullScreen("Cover");
  AudioSource& music = engine.createObject("Music").addComponent<AudioSource>();
  UiText& text = fullScreen("Loading").addComponent<UiText>();
  // Fields are set before the creation hook runs, as content does: the object starts inactive.
  SceneObject& holder = engine.createObject("Blackout");
  holder.setActive(false);
  ScreenBlackoutControl& cover = holder.addComponent<ScreenBlackoutControl>();
  cover.speed = 0.05f;
  cover.screen = o.getComponent<UiImage>();
  cover.music = music;
  cover.loadingText = text;
  holder.setActive(true);
  EXPECT_EQ(ScreenBlackoutControl::Instance.get(), &cover);
  EXPECT_TRUE(cover.Visible());
  EXPECT_FLOAT_EQ(music.volume(), 0);
  EXPECT_FALSE(text.enabled());
  EXPECT_EQ(framesUntilIdle(cover), 44);  // 0.05 x 2 = the 0.1 rate
  EXPECT_FALSE(cover.Visible());
  EXPECT_FLOAT_EQ(music.volume(), 1);

  // Dimming behind a panel leaves the music at 1 - 0.77.
  cover.StartVisible(0.77f, 2);
  framesUntilIdle(cover);
  EXPECT_NEAR(music.volume(), 0.23f, 1e-5f);
  EXPECT_NEAR(o.getComponent<UiImage>()->alpha(), 0.77f, 1e-5f);

  // The loading line follows the cover at once.
  cover.SetupLoadingText(true, "Level 2");
  EXPECT_TRUE(text.enabled());
  EXPECT_EQ(text.text, "Level 2");
  EXPECT_NEAR(text.alpha(), 0.77f, 1e-5f);
}

}  // namespace
