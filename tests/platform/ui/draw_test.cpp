// The UI drawn over the scene by a real GL context (hidden window; skipped without a display,
// run under xvfb-run by tests.cmake): images land at their rectangles, a mask clips its child,
// a radial fill covers only its swept part, a grey-scale image draws its luminance, and text
// leaves ink inside its rectangle.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "support/GlDrawing.h"

using namespace platform;
using test_support::at;
using test_support::drawFrame;
using test_support::drawOptions;
using test_support::glRequired;
using test_support::openRenderer;

namespace {

UiRect& box(SceneObject& o, glm::vec2 lowerLeft, glm::vec2 size) {
  UiRect& r = o.addComponent<UiRect>();
  r.anchorMin = r.anchorMax = {0, 0};
  r.pivot = {0, 0};
  r.anchoredPosition = lowerLeft;
  r.sizeDelta = size;
  return r;
}

}  // namespace

TEST(GlUi, CanvasesDrawAtTheirRectangles) {
  Engine engine(drawOptions());
  std::string why;
  Renderer* renderer = openRenderer(engine, {480, 640}, &why);
  if (!renderer) {
    if (glRequired()) FAIL() << why;
    GTEST_SKIP() << why;
  }
  ASSERT_EQ(engine.screenSize(), glm::ivec2(480, 640));
  engine.addModule<UiSystem>();
  engine.createScene("Ui");

  SceneObject& root = engine.createObject("Canvas");
  root.addComponent<Canvas>().referenceResolution = {480, 640};  // scale 1
  SceneObject& panel = engine.createObject("Panel", &root.transform());
  box(panel, {40, 40}, {100, 60});
  panel.addComponent<UiImage>().color = {1, 0, 0, 1};

  SceneObject& view = engine.createObject("View", &root.transform());
  box(view, {200, 40}, {100, 100});
  view.addComponent<UiImage>().color = {0, 0, 1, 1};
  view.addComponent<Mask>();
  SceneObject& inside = engine.createObject("Inside", &view.transform());
  box(inside, {50, 20}, {200, 40});  // runs far past the view's right edge
  inside.addComponent<UiImage>().color = {0, 1, 0, 1};

  SceneObject& ring = engine.createObject("Ring", &root.transform());
  box(ring, {40, 300}, {200, 200});
  UiImage& fill = ring.addComponent<UiImage>();
  fill.color = {1, 1, 0, 1};
  fill.type = ImageType::Filled;
  fill.fillMethod = ImageFillMethod::Radial360;
  fill.fillAmount = 0.25f;

  SceneObject& grey = engine.createObject("Grey", &root.transform());
  box(grey, {340, 200}, {80, 60});
  UiImage& greyImage = grey.addComponent<UiImage>();
  greyImage.color = {1, 0, 0, 1};
  greyImage.grayscale = true;

  SceneObject& label = engine.createObject("Label", &root.transform());
  box(label, {260, 500}, {200, 80});
  UiText& text = label.addComponent<UiText>();
  text.text = "Time is up";
  text.fontSize = 36;
  text.color = {1, 1, 1, 1};
  text.alignment = TextAnchor::MiddleCenter;

  const Image image = drawFrame(engine, *renderer, "ui_draw");
  ASSERT_FALSE(image.empty());

  EXPECT_EQ(at(image, 90, 70), glm::u8vec4(255, 0, 0, 255));   // the panel
  EXPECT_EQ(at(image, 30, 70).x, 0);                           // left of it
  EXPECT_EQ(at(image, 150, 70).x, 0);                          // right of it
  EXPECT_EQ(at(image, 90, 110).x, 0);                          // above it
  EXPECT_EQ(at(image, 270, 80), glm::u8vec4(0, 255, 0, 255));  // the child inside the view
  EXPECT_EQ(at(image, 220, 120), glm::u8vec4(0, 0, 255, 255));
  EXPECT_EQ(at(image, 340, 80).y, 0);                             // clipped at the view's edge
  EXPECT_EQ(at(image, 190, 460), glm::u8vec4(255, 255, 0, 255));  // the sweep's first quarter
  EXPECT_EQ(at(image, 90, 460).x, 0);                             // not yet swept
  EXPECT_EQ(at(image, 90, 350).x, 0);
  const glm::u8vec4 g = at(image, 380, 230);  // red drawn in grey: its luminance, 0.299
  EXPECT_NEAR(g.x, 76, 2);
  EXPECT_EQ(g.x, g.y);
  EXPECT_EQ(g.y, g.z);

  int ink = 0;
  for (int y = 500; y < 580; ++y) {
    for (int x = 260; x < 460; ++x) ink += at(image, x, y).x > 128 ? 1 : 0;
  }
  EXPECT_GT(ink, 300);  // the words are there
  int outside = 0;
  for (int x = 260; x < 460; ++x) outside += at(image, x, 590).x > 128 ? 1 : 0;
  EXPECT_EQ(outside, 0);
}
