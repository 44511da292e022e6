#pragma once
// A perspective camera. It lives in the core so that rays through screen points (taps) work
// headless; the renderer draws through it when there is a window.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

struct Ray {
  glm::vec3 origin;
  glm::vec3 direction;  // unit length
};

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;  // the highest depth is the main camera
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  Color skyTopColor{0.35f, 0.55f, 0.85f, 1};
  Color skyBottomColor{0.85f, 0.90f, 0.95f, 1};
  bool gradientSky = true;

  float aspect() const;
  glm::mat4 viewMatrix() const;        // world to camera (left-handed, +z forward)
  glm::mat4 projectionMatrix() const;  // depth -1..1 (OpenGL)
  // A ray from the near plane through a pixel (origin bottom-left of the screen).
  Ray screenPointToRay(const glm::vec2& pixel) const;
  // Pixel position (x, y) and distance along the view (z) of a world point.
  glm::vec3 worldToScreenPoint(const glm::vec3& world) const;

 protected:
  void onCreate() override;
  void onDestroy() override;
};

}  // namespace platform
