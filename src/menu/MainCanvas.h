#pragma once
// Converts screen pixels to units of the menu canvas's reference resolution (the object tagged
// "Canvas"), so that a drag moves the pages by the same share of the screen on every display.
// Only the width ratio is used, for both axes. The canvas and the factor are taken on first use
// and taken again when the screen size changes (a resized window) or the canvas is gone (the
// menu scene was loaded again).

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace platform {
class Engine;
}

class MainCanvas {
 public:
  // Screen height / screen width.
  static float AspectRatio(platform::Engine& engine);
  static glm::vec2 ScreenToCanvasDelta(platform::Engine& engine, glm::vec2 pixels);
  static float ScreenToCanvasDelta(platform::Engine& engine, float pixels);
  // The canvas rectangle's height × percents (canvas units).
  static float PercentageToScreenY(platform::Engine& engine, float percents);
  // Reference width / screen width (1 when the scene has no canvas).
  static float ScaleConverter(platform::Engine& engine);
  static platform::UiRect* CanvasRect(platform::Engine& engine);
  static platform::Canvas* Scaler(platform::Engine& engine);

 private:
  static void refresh(platform::Engine& engine);

  static inline const platform::Engine* engine_ = nullptr;
  static inline platform::Ref<platform::UiRect> canvasRect_;
  static inline platform::Ref<platform::Canvas> scaler_;
  static inline glm::ivec2 screen_{0, 0};
  static inline float scaleConverter_ = 1.0f;
  static inline float aspectRatio_ = 1.0f;
};
