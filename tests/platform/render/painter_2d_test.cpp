// Fill geometry of 2D quads and text measuring, without a window.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Font.h"
#include "platform/render/Painter2D.h"

namespace platform {
namespace {

// Judges a filled quad by the triangles made for it: their summed area tells how much is covered,
// and point tests tell which part. Both helpers take the points three at a time and ignore
// winding, so the tests do not depend on the order of the corners. The font tests take their wrap
// widths from a measured phrase instead of fixed pixel counts, then compare the lines that come
// back. They load a font file from the content directory.
float area(const std::vector<glm::vec2>& triangles) {
  float sum = 0.0f;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const glm::vec2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return sum;
}

bool covers(const std::vector<glm::vec2>& triangles, glm::vec2 p) {
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const glm::vec2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    // The sign tells on which side of the line from u to v the point p lies; zero means on the
    // line.
    auto side = [&](glm::vec2 u, glm::vec2 v) {
      return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
    };
    const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    // A point is outside when it has edges on both sides of it. For (0,0), (1,0), (0,1) the point
    // (0.2, 0.2) gives 0.2, 0.6, 0.2 and is inside, while (1, 1) gives 1, -1, 1 and is not. A
    // point on an edge counts as covered.
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

// The quad spans 100 to 200 on both axes with y upwards, so a test point reads as a percentage: x
// = 130 is 30 % across.
Quad2D square(FillMethod fill, float amount, bool reversed = false) {
  Quad2D q;
  q.position = {100, 100};  // bottom-left corner (pivot 0, 0)
  q.pivot = {0, 0};
  q.size = {100, 100};
  q.fill = fill;
  q.fillAmount = amount;
  q.fillReversed = reversed;
  return q;
}

TEST(Painter2D, FillsCoverTheRightShare) {
  struct Case {
    const char* name;
    Quad2D quad;
    float share;
    glm::vec2 inside;
    glm::vec2 outside;
  };
  // Each outside point lies just past the fill or on the side a reversed fill would take.
  // Horizontal 0.3 covers x from 100 to 130, reversed 170 to 200. The radial eighth is the
  // triangle from the centre to the top middle and the top right corner: 50 * 50 / 2 = 1250, an
  // eighth of 10000. In a square, angle and area agree like this at multiples of an eighth, which
  // is why the radial cases use those.
  const Case cases[] = {
      {"horizontal from the left",
       square(FillMethod::Horizontal, 0.3f),
       0.3f,
       {110, 150},
       {140, 150}},
      {"horizontal from the right",
       square(FillMethod::Horizontal, 0.3f, true),
       0.3f,
       {190, 150},
       {160, 150}},
      {"vertical from the bottom",
       square(FillMethod::Vertical, 0.6f),
       0.6f,
       {150, 150},
       {150, 170}},
      {"vertical from the top",
       square(FillMethod::Vertical, 0.25f, true),
       0.25f,
       {150, 190},
       {150, 170}},
      // Clockwise from the top: an eighth is the wedge right of the top middle.
      {"radial eighth", square(FillMethod::Radial360, 0.125f), 0.125f, {160, 195}, {140, 195}},
      {"radial quarter", square(FillMethod::Radial360, 0.25f), 0.25f, {190, 190}, {110, 190}},
      {"radial half", square(FillMethod::Radial360, 0.5f), 0.5f, {190, 110}, {110, 110}},
      {"radial three quarters",
       square(FillMethod::Radial360, 0.75f),
       0.75f,
       {110, 110},
       {110, 190}},
      {"radial counter-clockwise",
       square(FillMethod::Radial360, 0.25f, true),
       0.25f,
       {110, 190},
       {190, 190}},
      {"radial full", square(FillMethod::Radial360, 1.0f), 1.0f, {110, 190}, {90, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<glm::vec2> tris = Painter2D::quadTriangles(c.quad);
    // Overlapping triangles would be counted twice and push the sum over the share.
    EXPECT_NEAR(area(tris), c.share * 100 * 100, 1.0f);
    EXPECT_TRUE(covers(tris, c.inside));
    EXPECT_FALSE(covers(tris, c.outside));
  }
  // Nothing filled must give no triangles at all, not flat ones.
  EXPECT_TRUE(Painter2D::quadTriangles(square(FillMethod::Radial360, 0.0f)).empty());
}

TEST(Painter2D, RotationTurnsAboutThePivotCounterClockwise) {
  Quad2D q;
  q.position = {50, 50};
  q.size = {20, 10};
  q.pivot = {0.5f, 0.5f};
  // Unequal sides make the turn visible. Unturned, the quad spans 40 to 60 by 45 to 55, so (59,
  // 50) would be inside and (50, 59) outside; the quarter turn swaps them.
  q.rotation = 90;
  const std::vector<glm::vec2> tris = Painter2D::quadTriangles(q);
  // Turned a quarter: 10 wide and 20 tall about (50, 50).
  EXPECT_TRUE(covers(tris, {50, 59}));
  EXPECT_FALSE(covers(tris, {59, 50}));
  EXPECT_NEAR(area(tris), 200.0f, 0.01f);
}

TEST(Font, MeasuresAndWrapsLikeItDraws) {
  Font font(std::string(SHARDLINE_CONTENT_DIR) + "/fonts/DejaVuSans.ttf", 20);
  EXPECT_GT(font.lineHeight(), 20);
  const float one = font.lineWidth("Shards");
  EXPECT_GT(one, 40.0f);
  EXPECT_EQ(font.measure("Shards").x, one);
  EXPECT_EQ(font.measure("Shards\nShards").y, 2.0f * static_cast<float>(font.lineHeight()));
  EXPECT_EQ(font.measure("").x, 0.0f);
  // Wrapping keeps lines within the width and words whole.
  const auto lines = font.layoutLines("glass shards fly across the room", one * 2.2f);
  // Stops the test before lines.front() could be called on an empty result.
  ASSERT_GT(lines.size(), 1u);
  for (const auto& line : lines) EXPECT_LE(font.lineWidth(line), one * 2.2f);
  EXPECT_EQ(lines.front(), U"glass shards");
  // Bad UTF-8 does not stop the text.
  EXPECT_EQ(decodeUtf8("a\xff"
                       "b\xe2\x82"),
            U"a\uFFFDb\uFFFD");
  EXPECT_THROW(Font("/no/such/font.ttf", 12), FontError);
}

TEST(Font, BreaksLinesAtNewlinesAndSpaces) {
  Font font(std::string(SHARDLINE_CONTENT_DIR) + "/fonts/DejaVuSans.ttf", 20);
  // This is exactly the width of the phrase, so the cases also require that a line that just fits
  // is not broken.
  const float width = font.lineWidth("glass shards");
  struct Case {
    const char* text;
    float maxWidth;
    std::vector<std::u32string> lines;
  };
  // A width of 0 turns wrapping off: only newlines break, and the leading space stays. A final
  // newline opens an empty last line. With the doubled space the phrase is one space too wide, so
  // it breaks at the second space, which is dropped, while the first stays behind "glass".
  const Case cases[] = {
      {"", 0, {U""}},
      {"a\nb", 0, {U"a", U"b"}},
      {"a\n", width, {U"a", U""}},
      {" glass", 0, {U" glass"}},
      {"glass shards fly", width, {U"glass shards", U"fly"}},
      {"glass shards\nfly away", width, {U"glass shards", U"fly away"}},
      // A leading space goes; a doubled space stays on the line it ends.
      {" glass", width, {U"glass"}},
      {"glass  shards fly", width, {U"glass ", U"shards fly"}},
      // A word wider than the line stays whole.
      {"glassshardsglass x", width, {U"glassshardsglass", U"x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(font.layoutLines(c.text, c.maxWidth), c.lines);
  }
}

}  // namespace
}  // namespace platform
