/*
 * Turns a centre and a size into a box shape, and reports every change to the base class so the
 * shape is rebuilt.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Shape.h"
#include "platform/physics/ShapeCache.h"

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

// A negative size or scale is made positive first, because half extents must not be negative: size
// (2, -4, 1) at scale (1, 1, 3) gives (1, 2, 1.5).
Collider::Placed BoxCollider::buildShape(const glm::vec3& scale, bool) const {
  const glm::vec3 half = glm::abs(size_ * scale) * 0.5f;
  ShapeCache* cache = shapeCache();
  return Placed{cache ? cache->box(half) : Shape::box(half), center_ * scale};
}

}  // namespace platform
