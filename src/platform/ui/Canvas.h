#pragma once
// The root of a piece of screen UI. Its children are laid out in canvas units: the reference
// resolution scaled to the screen the way mobile engines "scale with screen size" — by the
// width (matchWidthOrHeight 0), the height (1), or a blend in between (a logarithmic mix, so
// 0.5 keeps the area ratio). Canvases draw in sortingOrder (higher on top), each over the 3D
// scene; within one, later siblings draw on top of earlier ones.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiPlacement.h"

namespace platform {

class Canvas : public Component {
 public:
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;  // 0: match the width, 1: the height
  bool scaleWithScreenSize = true;  // false: a constant scale of `scaleFactor`
  float constantScale = 1.0f;
  int sortingOrder = 0;

  // Canvas units to screen pixels for the current screen size.
  float scaleFactor() const;
  // The canvas in canvas units: the screen size divided by the scale.
  glm::vec2 size() const;
  // The same for a given screen size (pixels).
  float scaleFactorFor(glm::vec2 screen) const;

  glm::vec2 screenToCanvas(glm::vec2 pixel) const { return pixel / scaleFactor(); }
  glm::vec2 canvasToScreen(glm::vec2 point) const { return point * scaleFactor(); }
  // The placement of the canvas's own rectangle: the whole screen, pivot in the centre.
  UiPlacement rootPlacement() const;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace platform
