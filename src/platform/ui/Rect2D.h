#pragma once
// An axis-aligned rectangle in canvas units (y up): x, y is its lower-left corner.

#include <glm/vec2.hpp>

namespace platform {

struct Rect2D {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool contains(glm::vec2 p) const {
    return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
  }
  friend bool operator==(const Rect2D&, const Rect2D&) = default;
};

}  // namespace platform
