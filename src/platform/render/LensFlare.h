#pragma once
// A glow with a streak and ghosts on the screen where its object is seen, added over the frame.
// "brightness" (and "color.*") can be animated; at 0 nothing is drawn.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class LensFlare : public Component {
 public:
  float brightness = 1.0f;
  Color color{1.0f, 0.95f, 0.85f, 1.0f};
  float size = 0.25f;  // fraction of the screen height at brightness 1

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
};

}  // namespace platform
