#pragma once
// A sphere collider of `radius` around `center` (object space; the largest scale axis scales it).

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
 public:
  glm::vec3 center() const { return center_; }
  void setCenter(const glm::vec3& center);
  float radius() const { return radius_; }
  void setRadius(float radius);

  Placed buildShape(const glm::vec3& scale, bool dynamic) const override;

 private:
  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace platform
