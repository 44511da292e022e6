#pragma once
// The 2D layout of a UI object, on top of the Transform every object has: anchors on the parent's
// rectangle, a pivot, the pivot's offset from the anchors (anchoredPosition) and the size beyond
// the anchors (sizeDelta), as in a mobile engine's rectangle transform. Scale and rotation are the
// Transform's local scale (x, y) and its rotation about z; the Transform's position is not used.
// Sibling order is draw order: later siblings draw on top.
//
// The parent's rectangle is that of the nearest ancestor with a UiRect or a Canvas (an object
// in between without a UiRect passes its parent's rectangle on). Computed values are worked out
// from the parents whenever they are asked for, so they always reflect the current screen.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect2D.h"
#include "platform/ui/UiPlacement.h"

namespace platform {

class Canvas;
class SceneObject;

class UiRect final : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};  // 0..1 across the parent's rectangle
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};  // 0..1 across this rectangle
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  // ---- computed (canvas units)
  // This rectangle in its own space, relative to the pivot (x, y: lower-left corner).
  Rect2D rect() const;
  glm::vec2 size() const { return rect().size(); }
  // Bounds in canvas units (origin at the canvas's lower-left) and in screen pixels.
  Rect2D rectInCanvas() const;
  PixelRect rectOnScreen() const;
  UiPlacement placement() const;
  // The canvas this rectangle is laid out on (nullptr outside any canvas: the screen, scale 1).
  Canvas* canvas() const;

  // Sets sizeDelta so that the rectangle gets this size with its current anchors.
  void setSize(glm::vec2 size);

  // Scale and rotation live on the Transform; these are shortcuts.
  glm::vec3 localScale() const;
  void setLocalScale(const glm::vec3& scale);
  float rotation() const;  // degrees about z, counter-clockwise
  void setRotation(float degrees);

  // Places this rectangle inside its parent's placement.
  UiPlacement placeIn(const UiPlacement& parent) const;
  // The placement of any object in the UI tree (with or without a UiRect of its own).
  static UiPlacement placementOf(const SceneObject& object);
};

}  // namespace platform
