#include "platform/physics/Hinge.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/Body.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletWorld.h"

namespace platform {
namespace {

// A frame whose X axis is the hinge axis.
btMatrix3x3 axisBasis(glm::vec3 axis) {
  const float length = glm::length(axis);
  const glm::vec3 x = length > 0.0f ? axis / length : glm::vec3(1.0f, 0.0f, 0.0f);
  const glm::vec3 helper =
      std::abs(x.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 z = glm::normalize(glm::cross(x, helper));
  const glm::vec3 y = glm::cross(z, x);
  return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

}  // namespace

Hinge::Hinge(Body& body, Body* connected, glm::vec3 anchor, glm::vec3 axis)
    : body_(&body), connected_(connected == &body ? nullptr : connected) {
  // Bullet's body frame sits at the centre of mass with the owner's rotation.
  const btTransform& bodyWorld = body.bullet().getWorldTransform();
  const btTransform ownerToCom(btQuaternion::getIdentity(),
                               bodyWorld.invXform(toBt(body.position())));
  const btTransform frameB = ownerToCom * btTransform(axisBasis(axis), toBt(anchor));
  if (connected_) {
    const btTransform frameA =
        connected_->bullet().getWorldTransform().inverse() * bodyWorld * frameB;
    constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(connected_->bullet(),
                                                                   body.bullet(), frameA, frameB);
  } else {
    constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(body.bullet(), frameB);
  }
  constraint_->setLinearLowerLimit(btVector3(0.0f, 0.0f, 0.0f));
  constraint_->setLinearUpperLimit(btVector3(0.0f, 0.0f, 0.0f));
  // Lower above upper leaves the X rotation free; Y and Z are locked.
  constraint_->setAngularLowerLimit(btVector3(1.0f, 0.0f, 0.0f));
  constraint_->setAngularUpperLimit(btVector3(-1.0f, 0.0f, 0.0f));
  // Bullet's default error reduction (0.2) lets a chain under a heavy weight sag by centimetres
  // per joint; a stiffer correction keeps the links together.
  for (int axis = 0; axis < 6; ++axis) constraint_->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
  body_->hinges_.push_back(this);
  if (connected_) connected_->hinges_.push_back(this);
  updateAttachment();
}

Hinge::~Hinge() {
  if (inWorld_) body_->world_->bullet().removeConstraint(constraint_.get());
  detachFrom(body_);
  detachFrom(connected_);
}

void Hinge::detachFrom(Body* body) {
  if (body) std::erase(body->hinges_, this);
}

void Hinge::setSpring(bool use, const HingeSpring& spring) {
  useSpring_ = use;
  spring_ = spring;
  constraint_->enableSpring(3, use);
  constraint_->setStiffness(3, std::max(spring.spring, 0.0f));
  constraint_->setDamping(3, std::max(spring.damper, 0.0f));
  constraint_->setEquilibriumPoint(3, glm::radians(spring.targetPosition));
  if (!broken_) body_->wakeUp();
}

float Hinge::angle() const {
  if (broken_) return 0.0f;
  constraint_->calculateTransforms();
  return glm::degrees(constraint_->getAngle(0));
}

void Hinge::updateAttachment() {
  const bool wanted =
      !broken_ && body_->world_ && body_->inWorld() && (!connected_ || connected_->inWorld());
  if (wanted == inWorld_) return;
  if (wanted) {
    // Jointed bodies do not collide with each other.
    body_->world_->bullet().addConstraint(constraint_.get(), true);
  } else {
    body_->world_->bullet().removeConstraint(constraint_.get());
  }
  inWorld_ = wanted;
}

void Hinge::bodyDestroyed(Body& body) {
  if (inWorld_ && body_->world_) body_->world_->bullet().removeConstraint(constraint_.get());
  inWorld_ = false;
  broken_ = true;
  Body* other = &body == body_ ? connected_ : body_;
  detachFrom(&body);
  detachFrom(other);
  body_ = nullptr;
  connected_ = nullptr;
}

}  // namespace platform
