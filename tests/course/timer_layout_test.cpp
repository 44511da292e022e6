// The timer's layout from its texts: the clock icon ends before the seconds begin, the tenths
// follow the seconds, and the group stays centred, however wide the number is.

#include <gtest/gtest.h>

#include "course/TimerLayout.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "support/QuietOptions.h"

namespace {

using namespace platform;

// Builds a small timer out of real UI components and checks that TimerLayout places them by the
// measured width of the text. The fixture creates icon, seconds, tenths and backdrop under one
// timer object and hands them to the layout. The test then changes the digits, runs a frame so the
// layout can react, and compares edges. Positions are measured from the timer's centre, which
// makes the centring check a simple sum.
struct TimerScene : ::testing::Test {
  Engine engine{test_support::quietOptions({.contentRoot = SHARDLINE_CONTENT_DIR})};
  UiRect* icon = nullptr;
  UiRect* backdrop = nullptr;
  UiText* seconds = nullptr;
  UiText* tenths = nullptr;

  void SetUp() override {
    // Added only if the engine does not already have it, so the fixture does not register a second
    // UI system.
    if (!engine.module<UiSystem>()) engine.addModule<UiSystem>();
    engine.createScene("Level");
    SceneObject& canvas = engine.createObject("UI");
    canvas.addComponent<Canvas>();
    SceneObject& timer = engine.createObject("Timer", &canvas.transform());
    timer.addComponent<UiRect>().sizeDelta = {92, 30};
    auto part = [&](const char* name) -> SceneObject& {
      SceneObject& o = engine.createObject(name, &timer.transform());
      UiRect& r = o.addComponent<UiRect>();
      // Anchored to the timer's centre with the pivot on the left edge, anchoredPosition.x is the
      // left edge of the part as seen from the centre. Adding the width gives its right edge,
      // which the checks below rely on.
      r.anchorMin = r.anchorMax = {0.5f, 0.5f};
      r.pivot = {0, 0.5f};
      return o;
    };
    backdrop = &engine.createObject("Time Element", &timer.transform()).addComponent<UiRect>();
    icon = part("Clock").getComponent<UiRect>();
    icon->sizeDelta = {18, 18};
    seconds = &part("Time Info s").addComponent<UiText>();
    seconds->fontSize = 24;
    seconds->bold = true;
    // Without wrapping the number stays on one line, so its preferred width is the full width of
    // the digits.
    seconds->wrap = false;
    tenths = &part("Time Info ms").addComponent<UiText>();
    tenths->fontSize = 15;
    tenths->wrap = false;
    tenths->text = ".0";
    TimerLayout& layout = timer.addComponent<TimerLayout>();
    layout.seconds = *seconds;
    layout.tenths = *tenths;
    layout.icon = *icon;
    layout.backdrop = *backdrop;
  }
};

TEST_F(TimerScene, TheIconNeverRunsIntoTheDigitsAndTheGroupStaysCentred) {
  // One, two and three digits, because a fixed offset that suits one width would overlap or sit
  // off centre at another.
  for (const char* digits : {"9", "81", "100"}) {
    seconds->text = digits;
    engine.frame(1.0 / 60);
    const float width = seconds->preferredWidth();
    // Stops here if nothing was measured: with a width of 0 the checks on the gaps below would
    // pass without proving anything.
    ASSERT_GT(width, 0) << "the font measures the text";
    const float sx = seconds->object().getComponent<UiRect>()->anchoredPosition.x;
    const float tx = tenths->object().getComponent<UiRect>()->anchoredPosition.x;
    EXPECT_LE(icon->anchoredPosition.x + icon->sizeDelta.x, sx) << digits;
    EXPECT_GE(tx, sx + width) << digits;
    const float right = tx + tenths->preferredWidth();
    // The group's left edge and right edge must cancel out: -40 and 40 give 0, while a group
    // shifted by 3 would give 6.
    EXPECT_NEAR(icon->anchoredPosition.x + right, 0, 0.01f) << digits;  // centred
    // The backdrop must span at least from the icon's left edge to the end of the tenths, so it
    // has to grow with the number.
    EXPECT_GE(backdrop->sizeDelta.x, right - icon->anchoredPosition.x) << digits;
  }
}

}  // namespace
