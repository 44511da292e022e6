// UI layout math: the canvas's scale to the screen at two aspect ratios, and rectangles placed by
// anchors, pivot, anchored position, size, scale and rotation.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "support/QuietOptions.h"

using namespace platform;

namespace {

EngineOptions options(glm::ivec2 screen) {
  return test_support::quietOptions({.screenSize = screen});
}

void expectRect(const Rect2D& r, float x, float y, float w, float h, const char* what) {
  EXPECT_NEAR(r.x, x, 1e-3f) << what;
  EXPECT_NEAR(r.y, y, 1e-3f) << what;
  EXPECT_NEAR(r.width, w, 1e-3f) << what;
  EXPECT_NEAR(r.height, h, 1e-3f) << what;
}

}  // namespace

TEST(CanvasScale, MatchesWidthHeightOrABlendAtTwoAspectRatios) {
  struct Case {
    glm::ivec2 screen;
    float match;
    float scale;
  };
  // Reference 1080 x 1920 (portrait).
  const Case cases[] = {
      {{720, 1280}, 0.0f, 720.0f / 1080.0f},   // same aspect: every match agrees
      {{720, 1280}, 1.0f, 1280.0f / 1920.0f},  //
      {{1280, 720}, 0.0f, 1280.0f / 1080.0f},  // landscape, by width
      {{1280, 720}, 1.0f, 720.0f / 1920.0f},   // landscape, by height
      {{1280, 720}, 0.5f, 2.0f / 3.0f},        // the geometric mean: sqrt(1.185 * 0.375)
      {{1920, 1080}, 0.25f, 4.0f / 3.0f},      // 2^(0.75 log2(16/9) + 0.25 log2(9/16))
  };
  for (const Case& c : cases) {
    Engine engine(options(c.screen));
    engine.createScene("Test");
    Canvas& canvas = engine.createObject("Canvas").addComponent<Canvas>();
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-3f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(canvas.size().x * canvas.scaleFactor(), static_cast<float>(c.screen.x), 1e-2f);
  }
}

TEST(UiRectLayout, AnchorsPivotAndOffsetsOnAPortraitAndALandscapeScreen) {
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // Expected rectangle in canvas units on a canvas of W x H: x = ax + bx * W, ...
    glm::vec4 fixed, perSize;  // (x, y, w, h) = fixed + perSize * (W, H, W, H)
  };
  const Case cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 50},
       {-50, -25, 100, 50},
       {0.5f, 0.5f, 0, 0}},
      {"top-right corner, pivot in its corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -20},
       {100, 50},
       {-110, -70, 100, 50},
       {1, 1, 0, 0}},
      {"bottom-left, pivot at the bottom-left",
       {0, 0},
       {0, 0},
       {0, 0},
       {30, 40},
       {80, 60},
       {30, 40, 80, 60},
       {0, 0, 0, 0}},
      {"stretched with a 10-unit inset",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-20, -20},
       {10, 10, -20, -20},
       {0, 0, 1, 1}},
      {"top bar, full width",
       {0, 1},
       {1, 1},
       {0.5f, 1},
       {0, 0},
       {0, 120},
       {0, -120, 0, 120},
       {0, 1, 1, 0}},
      {"stretched, shifted right",
       {0, 0},
       {1, 1},
       {0, 0},
       {25, 0},
       {0, 0},
       {25, 0, 0, 0},
       {0, 0, 1, 1}},
  };
  for (glm::ivec2 screen : {glm::ivec2(720, 1280), glm::ivec2(1280, 720)}) {
    Engine engine(options(screen));
    engine.createScene("Test");
    SceneObject& root = engine.createObject("Canvas");
    Canvas& canvas = root.addComponent<Canvas>();
    canvas.matchWidthOrHeight = 0.5f;
    const glm::vec2 size = canvas.size();
    const float scale = canvas.scaleFactor();
    for (const Case& c : cases) {
      SceneObject& o = engine.createObject(c.what, &root.transform());
      UiRect& r = o.addComponent<UiRect>();
      r.anchorMin = c.anchorMin;
      r.anchorMax = c.anchorMax;
      r.pivot = c.pivot;
      r.anchoredPosition = c.anchoredPosition;
      r.sizeDelta = c.sizeDelta;
      const glm::vec4 e = c.fixed + c.perSize * glm::vec4(size, size);
      expectRect(r.rectInCanvas(), e.x, e.y, e.z, e.w, c.what);
      const PixelRect p = r.rectOnScreen();
      EXPECT_NEAR(p.x, e.x * scale, 1e-2f) << c.what;
      EXPECT_NEAR(p.height, e.w * scale, 1e-2f) << c.what;
      // rect() is relative to the pivot.
      EXPECT_NEAR(r.rect().x, -c.pivot.x * e.z, 1e-3f) << c.what;
    }
  }
}

TEST(UiRectLayout, ChildrenFollowTheirParentsScaleAndRotation) {
  Engine engine(options({1080, 1920}));  // scale 1: canvas units are pixels
  engine.createScene("Test");
  SceneObject& root = engine.createObject("Canvas");
  root.addComponent<Canvas>();
  SceneObject& panel = engine.createObject("Panel", &root.transform());
  UiRect& p = panel.addComponent<UiRect>();
  p.sizeDelta = {400, 200};
  p.anchoredPosition = {100, 0};                                             // centre at (640, 960)
  SceneObject& holder = engine.createObject("No rect", &panel.transform());  // passes it on
  SceneObject& child = engine.createObject("Child", &holder.transform());
  UiRect& c = child.addComponent<UiRect>();
  c.anchorMin = {1, 0.5f};
  c.anchorMax = {1, 0.5f};
  c.sizeDelta = {20, 10};  // centred on the panel's right edge: (840, 960)
  expectRect(c.rectInCanvas(), 830, 955, 20, 10, "plain");

  p.setLocalScale({2, 2, 1});  // the right edge moves to 640 + 400
  expectRect(c.rectInCanvas(), 1020, 950, 40, 20, "scaled");
  EXPECT_NEAR(c.size().x, 20.0f, 1e-4f);  // its own size is unscaled

  p.setLocalScale({1, 1, 1});
  p.setRotation(90);  // counter-clockwise: the right edge goes to the top
  expectRect(c.rectInCanvas(), 635, 1150, 10, 20, "rotated");
  EXPECT_NEAR(c.placement().screenRotation(), 90.0f, 1e-3f);

  // setSize keeps the anchors and changes sizeDelta.
  p.setRotation(0);
  SceneObject& fill = engine.createObject("Fill", &panel.transform());
  UiRect& f = fill.addComponent<UiRect>();
  f.anchorMin = {0, 0};
  f.anchorMax = {1, 1};
  f.sizeDelta = {0, 0};
  f.setSize({300, 250});
  EXPECT_EQ(f.sizeDelta, glm::vec2(-100, 50));
}
