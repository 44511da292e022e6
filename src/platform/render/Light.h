#pragma once
// A directional light (shining along its object's forward axis) or a point light (at its
// object, fading to nothing at its range). The renderer uses up to four: directional lights
// first, then the point lights nearest the camera. "intensity" and "color.*" can be animated.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderFieldTraits.h"

namespace platform {

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color{1, 1, 1, 1};
  float intensity = 1.0f;
  float range = 10.0f;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
};

}  // namespace platform
