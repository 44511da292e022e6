// Filled images: which screen points an image covers at several fill amounts, for the radial
// sweep (clockwise from the top, and counter-clockwise) and the straight fills, as the image is
// handed to the painter.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/core/Engine.h"
#include "platform/render/Painter2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "support/QuietOptions.h"

using namespace platform;

namespace {

// Twice the signed area of the triangle a, b, p: positive when p lies left of the line from a to
// b, negative when right, 0 on it. For a (0, 0), b (1, 0) and p (0, 1) it is 1.
float cross(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Takes the points three at a time as separate triangles. A point is outside a triangle when the
// three signs disagree, so either winding works and a point on an edge counts as covered. Writing
// i + 2 on the left keeps the unsigned bound from wrapping on an empty list.
bool covered(const std::vector<glm::vec2>& triangles, glm::vec2 p) {
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const float d1 = cross(triangles[i], triangles[i + 1], p);
    const float d2 = cross(triangles[i + 1], triangles[i + 2], p);
    const float d3 = cross(triangles[i + 2], triangles[i], p);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

struct FillFixture : ::testing::Test {
  Engine engine{test_support::quietOptions({.screenSize = {1080, 1920}})};  // canvas scale 1
  UiImage* image = nullptr;
  UiRect* rect = nullptr;

  void SetUp() override {
    engine.createScene("Test");
    SceneObject& root = engine.createObject("Canvas");
    root.addComponent<Canvas>();
    SceneObject& ring = engine.createObject("Ring", &root.transform());
    rect = &ring.addComponent<UiRect>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0, 0};
    rect->anchoredPosition = {100, 100};
    rect->sizeDelta = {200, 200};  // centre (200, 200), radius 100
    image = &ring.addComponent<UiImage>();
    image->type = ImageType::Filled;
  }

  // A point 60 pixels from the centre, at an angle measured clockwise from the top.
  static glm::vec2 at(float degreesClockwise) {
    // Sine gives x and cosine y because the angle starts at the top and y points up: 0 degrees is
    // (200, 260), 90 degrees is (260, 200). At 60 pixels the point is well inside the rectangle,
    // so only the sweep decides.
    const float a = glm::radians(degreesClockwise);
    return glm::vec2(200, 200) + 60.0f * glm::vec2(std::sin(a), std::cos(a));
  }

  // Built anew from the image's current fields on each call, so a test can change a field and ask
  // again without drawing a frame.
  std::vector<glm::vec2> triangles() const {
    return Painter2D::quadTriangles(UiSystem::imageQuad(*image, rect->placement(), nullptr));
  }
};

}  // namespace

TEST_F(FillFixture, RadialSweepsClockwiseFromTheTop) {
  struct Case {
    float amount;
    bool clockwise;
    float angle;  // clockwise from the top
    bool inside;
  };
  // The sweep covers amount times 360 degrees: 0.25 ends at 90, so 80 is inside and 100 is not,
  // and 0.1 ends at 36, between 30 and 40. Counter-clockwise, 0.25 covers 270 to 360.
  const Case cases[] = {
      {0.0f, true, 10, false},   {0.25f, true, 10, true},   {0.25f, true, 80, true},
      {0.25f, true, 100, false}, {0.25f, true, 350, false}, {0.5f, true, 170, true},
      {0.5f, true, 190, false},  {0.75f, true, 260, true},  {0.75f, true, 280, false},
      {1.0f, true, 359, true},   {0.1f, true, 30, true},    {0.1f, true, 40, false},
      {0.25f, false, 350, true}, {0.25f, false, 280, true}, {0.25f, false, 10, false},
      {0.25f, false, 260, false}};
  for (const Case& c : cases) {
    image->fillMethod = ImageFillMethod::Radial360;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    EXPECT_EQ(covered(triangles(), at(c.angle)), c.inside)
        << "amount " << c.amount << (c.clockwise ? " clockwise" : " counter-clockwise") << " at "
        << c.angle << " degrees";
  }
  // The corners count too: at 0.125 the sweep reaches the top-right corner.
  image->fillClockwise = true;
  // 0.13 sweeps 46.8 degrees, just past the corner at 45. The point (295, 295) is about 134 pixels
  // from the centre, so a fill cut to a circle of radius 100 would miss it.
  image->fillAmount = 0.13f;
  EXPECT_TRUE(covered(triangles(), {295, 295}));
  EXPECT_FALSE(covered(triangles(), {295, 105}));
}

TEST_F(FillFixture, StraightFillsStartAtTheirOrigin) {
  struct Case {
    ImageFillMethod method;
    ImageFillOrigin origin;
    glm::vec2 point;
    bool inside;
  };
  const Case cases[] = {
      {ImageFillMethod::Horizontal, ImageFillOrigin::Left, {140, 200}, true},
      {ImageFillMethod::Horizontal, ImageFillOrigin::Left, {260, 200}, false},
      {ImageFillMethod::Horizontal, ImageFillOrigin::Right, {260, 200}, true},
      {ImageFillMethod::Horizontal, ImageFillOrigin::Right, {140, 200}, false},
      {ImageFillMethod::Vertical, ImageFillOrigin::Bottom, {200, 140}, true},
      {ImageFillMethod::Vertical, ImageFillOrigin::Bottom, {200, 260}, false},
      {ImageFillMethod::Vertical, ImageFillOrigin::Top, {200, 260}, true},
  };
  // 0.4 of 200 pixels is 80: from the left x runs from 100 to 180, from the right 220 to 300, and
  // likewise for y. The test points lie 40 pixels in from an edge.
  image->fillAmount = 0.4f;
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    EXPECT_EQ(covered(triangles(), c.point), c.inside) << c.point.x << "," << c.point.y;
  }
  // A simple image covers its whole rectangle whatever the fill amount.
  image->type = ImageType::Simple;
  EXPECT_TRUE(covered(triangles(), {290, 290}));
}
