// Small helpers: number texts, the angle conversion, children lookup, rectangle edges, SmoothT.

#include <gtest/gtest.h>

#include <string>

#include "ToolkitTest.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiRect.h"
#include "toolkit/other/MathH.h"
#include "toolkit/other/OtherHTools.h"

using HomeTools::Other::MathH;
using HomeTools::Other::OtherHTools;

namespace {

struct TextCase {
  float num;
  const char* text;
};

TEST(OtherHToolsText, ShortText) {
  // The unit is chosen before rounding to one decimal: 999950 is below a million, so it becomes
  // 999.95 thousands and prints as "1000.0k". Values under 1000, and so all negative ones, get no
  // unit.
  const TextCase cases[] = {
      {999, "999"},      {1500, "1.5k"}, {12345, "12.3k"}, {999950, "1000.0k"},
      {2500000, "2.5m"}, {1000, "1.0k"}, {1050, "1.1k"},   {12.5f, "12.5"},
      {-5000, "-5000"},  {0, "0"},       {1250000, "1.3m"}};
  for (const TextCase& c : cases)
    EXPECT_EQ(OtherHTools::ConvertToShortText(c.num), c.text) << c.num;
}

TEST(OtherHToolsText, SplitText) {
  // The part below a thousand is padded to three digits, so 1005 gives "1 005". It is rounded
  // after the thousands are split off: 1999.7 leaves 999.7, which prints as 1000 with no carry.
  // From a million up the short form is used.
  const TextCase cases[] = {{12345, "12 345"}, {1005, "1 005"},     {1999.7f, "1 1000"},
                            {3000000, "3m"},   {2500000, "2.5m"},   {999, "999"},
                            {1000, "1 000"},   {999999, "999 999"}, {-1234.5f, "-1234.5"}};
  for (const TextCase& c : cases)
    EXPECT_EQ(OtherHTools::ConvertToSplitText(c.num), c.text) << c.num;
}

TEST(OtherHToolsAngles, DegreesToRadiansMultipliesFirst) {
  EXPECT_EQ(OtherHTools::DegreesToRadians(180.0f), 3.1415927f);
  // Compared exactly, so dividing before multiplying could fail here by a last-bit difference.
  EXPECT_EQ(OtherHTools::DegreesToRadians(90.0f), 90.0f * 3.1415927f / 180.0f);
}

TEST(MathHSmoothT, EaseInOutFallingAgainAboveOne) {
  // The values follow 2x² in the lower half and 1 - 2(1 - x)² in the upper: 0.25 gives 0.125 and
  // 0.75 gives 0.875. The input is not clamped, so 1.05 gives 1 - 2 * 0.0025 = 0.995.
  const std::pair<float, float> cases[] = {{0.0f, 0.0f},    {0.25f, 0.125f}, {0.5f, 0.5f},
                                           {0.75f, 0.875f}, {1.0f, 1.0f},    {1.05f, 0.995f}};
  for (const auto& [x, y] : cases) EXPECT_NEAR(MathH::SmoothT(x), y, 1e-6f) << x;
}

TEST(OtherHToolsUi, ReturnChildrenKeepsChildOrderWithEmptyEntries) {
  platform::Engine engine(toolkit_test::quietOptions());
  engine.createScene("Test");
  platform::SceneObject& parent = engine.createObject("Parent");
  auto& a = engine.createObject("A", &parent.transform()).addComponent<platform::UiRect>();
  engine.createObject("B", &parent.transform());
  auto& c = engine.createObject("C", &parent.transform()).addComponent<platform::UiRect>();
  // B has no UiRect and yields a null entry, so an index in the result is also the child's index.
  // Callers must check for null.
  EXPECT_EQ(OtherHTools::ReturnChildren<platform::UiRect>(parent.transform()),
            (std::vector<platform::UiRect*>{&a, nullptr, &c}));
}

TEST(OtherHToolsUi, EdgeSettersMoveOneEdgeEach) {
  platform::Engine engine(toolkit_test::quietOptions());
  engine.createScene("Test");
  auto& rect = engine.createObject("R").addComponent<platform::UiRect>();
  // Anchors stretched over the whole parent with no extra size make both offsets start at zero.
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 0.5f};
  rect.sizeDelta = {0, 0};
  rect.anchoredPosition = {0, 0};
  OtherHTools::SetRectAnchorHorizontal(rect, 10, 20);
  // The arguments are top, then bottom: 30 ends up in the upper offset and 40 in the lower one.
  OtherHTools::SetRectAnchorVertical(rect, 30, 40);
  EXPECT_EQ(OtherHTools::OffsetMin(rect), glm::vec2(10, 40));
  EXPECT_EQ(OtherHTools::OffsetMax(rect), glm::vec2(-20, 30));  // right negated, top as given
  // Moves the left edge alone: the lower x goes from 10 to 0 and the other three numbers must
  // stay.
  OtherHTools::SetRectAnchorLeft(rect, 0);
  EXPECT_EQ(OtherHTools::OffsetMin(rect), glm::vec2(0, 40));
  EXPECT_EQ(OtherHTools::OffsetMax(rect), glm::vec2(-20, 30));
}

}  // namespace
