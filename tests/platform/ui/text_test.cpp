// Text measuring with the game's font: longer text is wider, empty text is nothing, lines and
// wrapping add height, bold is wider, and the size scales with the font size.

#include <gtest/gtest.h>

#include "platform/ui/TextMeasure.h"

using namespace platform;

TEST(TextMeasure, MeasuresWithTheGamesFont) {
  std::vector<std::string> errors;
  TextMeasure m(SHARDLINE_CONTENT_DIR, [&](const std::string& e) { errors.push_back(e); });
  const glm::vec2 one = m.measure("Time", 30);
  const glm::vec2 two = m.measure("Time is up", 30);
  EXPECT_GT(one.x, 0.0f);
  EXPECT_GT(two.x, one.x);
  EXPECT_EQ(two.y, one.y);
  EXPECT_EQ(m.measure("", 30), glm::vec2(0.0f));
  EXPECT_GT(m.measure("Time", 30, /*bold=*/true).x, one.x);
  EXPECT_NEAR(m.measure("Time", 60).x, 2.0f * one.x, 0.15f * one.x);
  const glm::vec2 lines = m.measure("Time\nis up", 30);
  EXPECT_NEAR(lines.y, 2.0f * one.y, 1.0f);
  EXPECT_LT(lines.x, two.x);
  const glm::vec2 wrapped = m.measure("Time is up", 30, false, one.x * 1.5f);
  EXPECT_NEAR(wrapped.y, 2.0f * one.y, 1.0f);
  EXPECT_TRUE(errors.empty());
}

TEST(TextMeasure, WithoutAFontItEstimatesAndSaysSoOnce) {
  std::vector<std::string> errors;
  TextMeasure m("/nonexistent", [&](const std::string& e) { errors.push_back(e); });
  EXPECT_GT(m.measure("Time is up", 30).x, m.measure("Time", 30).x);
  EXPECT_EQ(m.measure("", 30), glm::vec2(0.0f));
  m.measure("again", 30);
  EXPECT_EQ(errors.size(), 1u);
}
