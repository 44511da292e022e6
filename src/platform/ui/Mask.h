#pragma once
// Clips the children of its object to the object's rectangle (its screen bounds): they are drawn
// and hit only inside it. Nested masks clip to their overlap. The object's own graphic is drawn
// unless showMaskGraphic is off.

#include "platform/core/Component.h"

namespace platform {

class Mask final : public Component {
 public:
  bool showMaskGraphic = true;
};

}  // namespace platform
