#pragma once
// A capsule collider: `height` end to end (caps included) along `direction` (0 = x, 1 = y,
// 2 = z), `radius` around it, centred at `center` (object space).

#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
 public:
  glm::vec3 center() const { return center_; }
  void setCenter(const glm::vec3& center);
  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);
  int direction() const { return direction_; }
  void setDirection(int direction);

  Placed buildShape(const glm::vec3& scale, bool dynamic) const override;

 private:
  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace platform
