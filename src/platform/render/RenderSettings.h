#pragma once
// The look of the scene around the objects: hemisphere ambient light and distance fog. The
// first active one is used; without one the renderer takes its defaults, with the fog in the
// main camera's horizon colour.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class RenderSettings : public Component {
 public:
  Color ambientSkyColor{0.76f, 0.82f, 0.94f, 1};
  Color ambientGroundColor{0.52f, 0.48f, 0.47f, 1};
  float ambientIntensity = 0.9f;
  bool fog = true;
  bool fogUsesSkyColor = true;  // fog in the camera's horizon colour, so objects melt into it
  Color fogColor{0.80f, 0.87f, 0.96f, 1};
  float fogStart = 12.0f;
  float fogEnd = 90.0f;
  bool groundShadows = true;  // soft contact shadows under small objects on the ground plane
  float groundHeight = 0.0f;
  float shadowStrength = 0.35f;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
};

}  // namespace platform
