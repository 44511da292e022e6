/*
 * Registers the sphere collider's properties by name and builds its shape from the radius, centre
 * and object scale. Setters store the value before calling shapeChanged().
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Shape.h"
#include "platform/physics/ShapeCache.h"

namespace platform {
namespace {
const Registration<SphereCollider> registration("SphereCollider", [](auto& t) {
  t.template property<bool>("isTrigger", &SphereCollider::isTrigger, &SphereCollider::setTrigger);
  t.property("center", &SphereCollider::center, &SphereCollider::setCenter);
  t.property("radius", &SphereCollider::radius, &SphereCollider::setRadius);
});
}  // namespace

void SphereCollider::setCenter(const glm::vec3& center) {
  center_ = center;
  shapeChanged();
}

void SphereCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

Collider::Placed SphereCollider::buildShape(const glm::vec3& scale, bool) const {
  const glm::vec3 s = glm::abs(scale);
  // A sphere cannot stretch along one axis, so the largest absolute scale wins: radius 0.5 at
  // scale (1, -3, 2) gives 1.5.
  const float radius = std::abs(radius_) * std::max({s.x, s.y, s.z});
  ShapeCache* cache = shapeCache();
  // The centre takes the signed scale, so mirroring an object also mirrors the offset.
  return Placed{cache ? cache->sphere(radius) : Shape::sphere(radius), center_ * scale};
}

}  // namespace platform
