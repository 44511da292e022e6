#pragma once
// Where a UI rectangle is: its rectangle in its own space (relative to its pivot) and the
// transform from that space to canvas units, plus the canvas's scale to screen pixels. Computed
// from the parents each time it is asked for, so it is always current.

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/render/Painter2D.h"
#include "platform/ui/Rect2D.h"

namespace platform {

struct UiPlacement {
  glm::mat3 toCanvas{1.0f};  // own space (pivot at the origin) to canvas units
  glm::vec2 min{0.0f};       // the rectangle in own space
  glm::vec2 max{0.0f};
  float canvasScale = 1.0f;  // canvas units to screen pixels

  glm::vec2 size() const { return max - min; }
  Rect2D localRect() const { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  glm::mat3 toScreen() const;
  // Corners in screen pixels: lower-left, upper-left, upper-right, lower-right.
  void screenCorners(glm::vec2 out[4]) const;
  // The bounds of the rectangle in canvas units and in screen pixels (exact without rotation).
  Rect2D canvasBounds() const;
  PixelRect screenBounds() const;
  // Whether a screen pixel lies inside the (possibly rotated) rectangle.
  bool containsScreenPoint(glm::vec2 pixel) const;
  // Scale along the rectangle's own axes from own space to screen pixels, and its rotation in
  // degrees (counter-clockwise).
  glm::vec2 screenScale() const;
  float screenRotation() const;
};

}  // namespace platform
