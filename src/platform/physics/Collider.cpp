/*
 * Joins the physics world while enabled, queues a rebuild when the shape changes, and answers
 * closest-point queries through the body that carries the collider.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeCache.h"

namespace platform {

Collider::~Collider() {
  if (world_) world_->removeCollider(*this);
}

void Collider::onEnable() {
  PhysicsWorld::of(engine()).addCollider(*this);
}

void Collider::onDisable() {
  if (world_) world_->removeCollider(*this);
}

void Collider::setTrigger(bool trigger) {
  if (trigger == trigger_) return;
  trigger_ = trigger;
  shapeChanged();
}

ShapeCache* Collider::shapeCache() const {
  return world_ ? &world_->shapes_ : nullptr;
}

void Collider::shapeChanged() {
  if (!world_) return;
  if (owner_) world_->markDirty(*owner_);
  world_->markDirty(*this);
}

// Queued changes are flushed first so the answer matches the current fields. The collider's own
// body is preferred to its owner's; with no body or shape, the point comes back unchanged.
glm::vec3 Collider::closestPoint(const glm::vec3& point) {
  if (world_) world_->flush();
  Body* body = body_ ? body_.get() : (owner_ ? owner_->body() : nullptr);
  if (!body || !body->hasShape()) return point;
  bool inside = false;
  const glm::vec3 closest = body->closestPoint(point, inside);
  return inside ? point : closest;
}

}  // namespace platform
