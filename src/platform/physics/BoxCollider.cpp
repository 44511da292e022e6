#include "platform/physics/BoxCollider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Shape.h"

namespace platform {
namespace {
const Registration<BoxCollider> registration("BoxCollider", [](auto& t) {
  t.template property<bool>("isTrigger", &BoxCollider::isTrigger, &BoxCollider::setTrigger);
  t.property("center", &BoxCollider::center, &BoxCollider::setCenter);
  t.property("size", &BoxCollider::size, &BoxCollider::setSize);
});
}  // namespace

void BoxCollider::setCenter(const glm::vec3& center) {
  center_ = center;
  shapeChanged();
}

void BoxCollider::setSize(const glm::vec3& size) {
  size_ = size;
  shapeChanged();
}

Collider::Placed BoxCollider::buildShape(const glm::vec3& scale, bool) const {
  return Placed{Shape::box(glm::abs(size_ * scale) * 0.5f), center_ * scale};
}

}  // namespace platform
