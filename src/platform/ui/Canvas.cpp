/*
 * Turns the pixel size of the screen into the scale and root rectangle that UI layout starts from.
 * size() and rootPlacement() both go through scaleFactor(), which asks the engine for the current
 * screen size on each call, so nothing here is cached. Enabling the component adds it to UiSystem
 * and disabling removes it; both do nothing when the engine has no such module.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace platform {

namespace {
const Registration<Canvas> registration("Canvas", [](auto& t) {
  t.field("referenceResolution", &Canvas::referenceResolution);
  t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  t.field("scaleWithScreenSize", &Canvas::scaleWithScreenSize);
  t.field("constantScale", &Canvas::constantScale);
  t.field("sortingOrder", &Canvas::sortingOrder);
});
}  // namespace

float Canvas::scaleFactorFor(glm::vec2 screen) const {
  // A constant scale of zero or less falls back to 1, because size() divides by the result.
  if (!scaleWithScreenSize) return constantScale > 0.0f ? constantScale : 1.0f;
  // The logarithms below need positive ratios, so a degenerate reference or screen size also
  // yields 1.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
      screen.y <= 0.0f)
    return 1.0f;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float byWidth = std::log2(screen.x / referenceResolution.x);
  const float byHeight = std::log2(screen.y / referenceResolution.y);
  // Blending exponents gives a geometric mix: a 2160 x 1920 screen against 1080 x 1920 has logs 1
  // and 0, so match 0.5 gives 2^0.5, about 1.41, not the 1.5 of a plain average.
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

float Canvas::scaleFactor() const {
  return scaleFactorFor(glm::vec2(engine().screenSize()));
}

glm::vec2 Canvas::size() const {
  return glm::vec2(engine().screenSize()) / scaleFactor();
}

UiPlacement Canvas::rootPlacement() const {
  UiPlacement p;
  const glm::vec2 s = size();
  p.toCanvas = glm::mat3(1.0f);
  // The third column is the translation: local points are measured from the centre, so min maps to
  // (0, 0) and max to the full size.
  p.toCanvas[2] = glm::vec3(s * 0.5f, 1.0f);
  p.min = -s * 0.5f;
  p.max = s * 0.5f;
  p.canvasScale = scaleFactor();
  return p;
}

void Canvas::onEnable() {
  if (auto* ui = engine().module<UiSystem>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
  if (auto* ui = engine().module<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace platform
