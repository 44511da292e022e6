/*
 * Keeps one shared, static cache of the tagged canvas, its rectangle and the factors derived from
 * the screen size. Each public call goes through refresh first, which returns at once while the
 * cache still holds, so callers need no setup call. The conversions then just multiply by the
 * cached factor.
 */
#include "menu/MainCanvas.h"

#include "names/Tags.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

void MainCanvas::refresh(platform::Engine& engine) {
  const glm::ivec2 screen = engine.screenSize();
  // While no canvas has been found, scaler_ stays empty and each call searches again, so a canvas
  // that appears later is picked up.
  if (engine_ == &engine && screen == screen_ && scaler_) return;
  engine_ = &engine;
  screen_ = screen;
  canvasRect_ = {};
  scaler_ = {};
  if (platform::SceneObject* o = engine.findWithTag(std::string(names::tag::Canvas))) {
    if (auto* rect = o->getComponent<platform::UiRect>()) canvasRect_ = platform::Ref(*rect);
    if (auto* canvas = o->getComponent<platform::Canvas>()) scaler_ = platform::Ref(*canvas);
  }
  // A width of 1 stands in for an empty screen, which keeps both divisions below defined.
  const float width = screen.x > 0 ? static_cast<float>(screen.x) : 1.0f;
  const platform::Canvas* canvas = scaler_.get();
  // With a reference width of 1920 on a 960 pixel wide screen the factor is 2, so a 10 pixel drag
  // becomes 20 canvas units.
  scaleConverter_ = canvas ? canvas->referenceResolution.x / width : 1.0f;
  aspectRatio_ = static_cast<float>(screen.y) / width;
}

float MainCanvas::AspectRatio(platform::Engine& engine) {
  refresh(engine);
  return aspectRatio_;
}

float MainCanvas::ScaleConverter(platform::Engine& engine) {
  refresh(engine);
  return scaleConverter_;
}

glm::vec2 MainCanvas::ScreenToCanvasDelta(platform::Engine& engine, glm::vec2 pixels) {
  return pixels * ScaleConverter(engine);
}

float MainCanvas::ScreenToCanvasDelta(platform::Engine& engine, float pixels) {
  return pixels * ScaleConverter(engine);
}

// percents is a fraction: 0.5 gives half the height. Without a canvas component the tagged
// object's rectangle is used, and without that the result is 0.
float MainCanvas::PercentageToScreenY(platform::Engine& engine, float percents) {
  // The canvas's own rectangle is the whole screen in canvas units.
  if (const platform::Canvas* canvas = Scaler(engine)) return canvas->size().y * percents;
  const platform::UiRect* rect = CanvasRect(engine);
  return rect ? rect->size().y * percents : 0.0f;
}

platform::UiRect* MainCanvas::CanvasRect(platform::Engine& engine) {
  refresh(engine);
  return canvasRect_.get();
}

platform::Canvas* MainCanvas::Scaler(platform::Engine& engine) {
  refresh(engine);
  return scaler_.get();
}
