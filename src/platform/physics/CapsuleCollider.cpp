/*
 * Turns radius, height and axis into a capsule that stays valid under uneven or negative scale,
 * and reports every change to the base class for a rebuild.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Shape.h"
#include "platform/physics/ShapeCache.h"

namespace platform {
namespace {
const Registration<CapsuleCollider> registration("CapsuleCollider", [](auto& t) {
  t.template property<bool>("isTrigger", &CapsuleCollider::isTrigger, &CapsuleCollider::setTrigger);
  t.property("center", &CapsuleCollider::center, &CapsuleCollider::setCenter);
  t.property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius);
  t.property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight);
  t.property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
});
}  // namespace

void CapsuleCollider::setCenter(const glm::vec3& center) {
  center_ = center;
  shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  height_ = height;
  shapeChanged();
}

void CapsuleCollider::setDirection(int direction) {
  // Clamped because buildShape uses it to index a vector's three components: 5 becomes 2, -1
  // becomes 0.
  direction_ = std::clamp(direction, 0, 2);
  shapeChanged();
}

// A capsule is round, so the larger scale of the two axes across it sets the radius. With
// direction 1, radius 0.5, height 2 and scale (2, 1, 3), the radius is 1.5, and the height rises
// from 2 to 3 to fit both caps.
Collider::Placed CapsuleCollider::buildShape(const glm::vec3& scale, bool) const {
  const glm::vec3 s = glm::abs(scale);
  const int a = direction_;
  const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
  const float radius = std::abs(radius_) * across;
  // The caps keep the capsule at least a sphere long.
  const float height = std::max(std::abs(height_) * s[a], 2.0f * radius);
  ShapeCache* cache = shapeCache();
  return Placed{cache ? cache->capsule(radius, height, a) : Shape::capsule(radius, height, a),
                center_ * scale};
}

}  // namespace platform
