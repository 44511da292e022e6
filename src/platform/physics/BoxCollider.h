#pragma once
// A box collider: `size` along the object's axes, centred at `center` (object space).

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  glm::vec3 center() const { return center_; }
  void setCenter(const glm::vec3& center);
  glm::vec3 size() const { return size_; }
  void setSize(const glm::vec3& size);

  Placed buildShape(const glm::vec3& scale, bool dynamic) const override;

 private:
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
};

}  // namespace platform
