/*
 * Answers questions about a placed rectangle by sending its corners through a 3x3 matrix, or by
 * taking a pixel back through the inverse. The screen queries start from toScreen(), which applies
 * the canvas scale after toCanvas, while canvasBounds() stops at toCanvas. No result is kept, so
 * each call builds its matrix again.
 */
#include "platform/ui/UiPlacement.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

namespace platform {

namespace {

glm::vec2 apply(const glm::mat3& m, glm::vec2 p) {
  const glm::vec3 r = m * glm::vec3(p, 1.0f);
  return {r.x, r.y};
}

template <class Out>
Out bounds(const glm::mat3& m, glm::vec2 lo, glm::vec2 hi) {
  // Opposite corners are not enough once the matrix rotates: a 2 by 2 square turned 45 degrees
  // about its centre spans about 2.83 each way.
  const glm::vec2 corners[4] = {apply(m, lo), apply(m, {lo.x, hi.y}), apply(m, hi),
                                apply(m, {hi.x, lo.y})};
  glm::vec2 a = corners[0], b = corners[0];
  for (const glm::vec2& c : corners) {
    a = glm::min(a, c);
    b = glm::max(b, c);
  }
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

}  // namespace

glm::mat3 UiPlacement::toScreen() const {
  glm::mat3 scale(1.0f);
  scale[0][0] = canvasScale;
  scale[1][1] = canvasScale;
  return scale * toCanvas;
}

void UiPlacement::screenCorners(glm::vec2 out[4]) const {
  const glm::mat3 m = toScreen();
  out[0] = apply(m, min);
  out[1] = apply(m, {min.x, max.y});
  out[2] = apply(m, max);
  out[3] = apply(m, {max.x, min.y});
}

Rect2D UiPlacement::canvasBounds() const {
  return bounds<Rect2D>(toCanvas, min, max);
}

PixelRect UiPlacement::screenBounds() const {
  return bounds<PixelRect>(toScreen(), min, max);
}

bool UiPlacement::containsScreenPoint(glm::vec2 pixel) const {
  const glm::mat3 m = toScreen();
  if (std::abs(glm::determinant(m)) < 1e-12f) return false;  // scaled to nothing
  // Testing in own space keeps the check exact for a rotated rectangle; the edges count as inside.
  const glm::vec2 local = apply(glm::inverse(m), pixel);
  return local.x >= min.x && local.y >= min.y && local.x <= max.x && local.y <= max.y;
}

glm::vec2 UiPlacement::screenScale() const {
  const glm::mat3 m = toScreen();
  // Column lengths drop the sign, so a scale of -2 reads as 2.
  return {glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1]))};
}

float UiPlacement::screenRotation() const {
  const glm::mat3 m = toScreen();
  return glm::degrees(std::atan2(m[0][1], m[0][0]));
}

}  // namespace platform
