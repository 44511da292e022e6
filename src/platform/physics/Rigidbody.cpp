/*
 * Keeps a rigid body's settings in the component and passes them on to the Bullet-layer body when
 * there is one. Setters store their value first, so it is kept even with no body. Velocities,
 * forces and sleep calls go through body(), which first lets the world carry out a pending
 * rebuild, while the getters read the current body as it is. Without a body a velocity is
 * remembered, but a force, torque or explosion is dropped.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Body.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

const Registration<Rigidbody> registration("Rigidbody", [](auto& t) {
  t.property("mass", &Rigidbody::mass, &Rigidbody::setMass);
  t.property("drag", &Rigidbody::drag, &Rigidbody::setDrag);
  t.property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag);
  t.property("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity);
  t.property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setKinematic);
  t.property("constraints", &Rigidbody::constraints, &Rigidbody::setConstraints);
  t.operation("WakeUp", &Rigidbody::wakeUp);
  t.operation("Sleep", &Rigidbody::sleep);
});

constexpr float kDt = BulletWorld::kFixedStep;

// Gives 0 for each frozen rotation axis and 1 for each free one: flags 80 (16 + 64) yield (0, 1,
// 0).
glm::vec3 rotationFactor(int flags) {
  return glm::vec3((flags & RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                   (flags & RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                   (flags & RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f);
}

}  // namespace

Rigidbody::~Rigidbody() {
  // The world lists rigidbodies by raw pointer, so one still registered has to leave before its
  // memory goes.
  if (world_) world_->removeRigidbody(*this);
}

void Rigidbody::onEnable() {
  PhysicsWorld::of(engine()).addRigidbody(*this);
}

void Rigidbody::onDisable() {
  if (world_) world_->removeRigidbody(*this);
}

Body* Rigidbody::body() {
  // A pending rebuild (a switch from kinematic to dynamic, say) happens first, so that what is
  // asked of the body next (a velocity, an impulse) reaches the body it is about to become.
  if ((!body_ || dirty_) && world_) world_->flush();
  return body_.get();
}

void Rigidbody::applySettings() {
  if (!body_) return;
  body_->setMass(mass_);
  body_->setUseGravity(useGravity_);
  body_->setDrag(drag_);
  body_->setAngularDrag(angularDrag_);
  const int f = constraints_;
  body_->setFreeze(glm::bvec3(f & RigidbodyConstraints::FreezePositionX,
                              f & RigidbodyConstraints::FreezePositionY,
                              f & RigidbodyConstraints::FreezePositionZ),
                   glm::bvec3(f & RigidbodyConstraints::FreezeRotationX,
                              f & RigidbodyConstraints::FreezeRotationY,
                              f & RigidbodyConstraints::FreezeRotationZ));
}

void Rigidbody::setMass(float mass) {
  // Bullet takes a mass of 0 for a static body, so zero and negative values are raised to a tiny
  // positive mass.
  mass_ = std::max(mass, 1e-7f);
  if (body_) body_->setMass(mass_);
}

void Rigidbody::setKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  // The type and, for concave meshes, the shapes change: rebuilt before the next step or query.
  if (world_) world_->markDirty(*this);
}

void Rigidbody::setUseGravity(bool use) {
  useGravity_ = use;
  if (body_) body_->setUseGravity(use);
}

void Rigidbody::setDrag(float drag) {
  // A slightly negative drag would push the per-step factor 1 / (1 + drag * dt) above 1 and speed
  // the body up.
  drag_ = std::max(drag, 0.0f);
  if (body_) body_->setDrag(drag_);
}

void Rigidbody::setAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  if (body_) body_->setAngularDrag(angularDrag_);
}

void Rigidbody::setConstraints(int flags) {
  // Bits outside the six freeze flags are dropped: 129 (128 + 1) becomes 0.
  constraints_ = flags & RigidbodyConstraints::FreezeAll;
  applySettings();
}

glm::vec3 Rigidbody::velocity() const {
  return body_ ? body_->velocity() : velocity_;
}

void Rigidbody::setVelocity(const glm::vec3& velocity) {
  velocity_ = velocity;
  // Set before body() is called, because that call may rebuild the body. A velocity given while
  // kinematic is stamped with the step count; otherwise -1 cancels an earlier stamp, which could
  // override this newer value.
  heldVelocity_ = kinematic_ ? heldStep() : -1;
  if (Body* b = body()) b->setVelocity(velocity);
}

glm::vec3 Rigidbody::angularVelocity() const {
  return body_ ? body_->angularVelocity() : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& velocity) {
  angularVelocity_ = velocity;
  heldAngularVelocity_ = kinematic_ ? heldStep() : -1;
  if (Body* b = body()) b->setAngularVelocity(velocity);
}

long Rigidbody::heldStep() const {
  return engine().time().stepCount();
}

// Hands over the stamped velocities once the body is dynamic. A stamp counts only within its step:
// made at step 40, it applies while the count is 40 and is discarded at 41. Returning early while
// kinematic keeps the stamps for a later call.
void Rigidbody::applyHeldVelocities() {
  if (!body_ || kinematic_) return;
  const long step = heldStep();
  if (heldVelocity_ == step) body_->setVelocity(velocity_);
  if (heldAngularVelocity_ == step) body_->setAngularVelocity(angularVelocity_);
  heldVelocity_ = heldAngularVelocity_ = -1;
}

glm::vec3 Rigidbody::position() const {
  return body_ ? body_->position() : transform().position();
}

glm::quat Rigidbody::rotation() const {
  return body_ ? body_->rotation() : transform().rotation();
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
  return body_ ? body_->centreOfMass() : transform().position();
}

void Rigidbody::applyImpulse(const glm::vec3& impulse, const glm::vec3* at) {
  Body* b = body();
  if (!b) return;
  if (at) {
    b->applyImpulse(impulse, *at);
  } else {
    b->applyCentralImpulse(impulse);
  }
}

namespace {
// The impulse of a force applied in a mode for one fixed step.
glm::vec3 impulseOf(const glm::vec3& force, ForceMode mode, float mass) {
  // With mass 2 and force 10, Force gives 10 * kDt, Acceleration 20 * kDt, Impulse 10 and
  // VelocityChange 20. The mass is multiplied in where the body's division by it has to cancel
  // out.
  switch (mode) {
    case ForceMode::Force:
      return force * kDt;
    case ForceMode::Acceleration:
      return force * mass * kDt;
    case ForceMode::Impulse:
      return force;
    case ForceMode::VelocityChange:
      return force * mass;
  }
  return force;
}
}  // namespace

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
  applyImpulse(impulseOf(force, mode, mass_), nullptr);
}

void Rigidbody::addRelativeForce(const glm::vec3& force, ForceMode mode) {
  addForce(rotation() * force, mode);
}

void Rigidbody::addForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                                   ForceMode mode) {
  applyImpulse(impulseOf(force, mode, mass_), &position);
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
  Body* b = body();
  if (!b || kinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      b->applyTorqueImpulse(torque * kDt);
      break;
    case ForceMode::Impulse:
      b->applyTorqueImpulse(torque);
      break;
    case ForceMode::Acceleration:
      // This mode and VelocityChange add to the angular velocity directly, so mass and inertia
      // play no part. The factor leaves out frozen axes: with rotation Y frozen, a VelocityChange
      // of (1, 2, 3) adds (1, 0, 3).
      b->setAngularVelocity(b->angularVelocity() + torque * kDt * rotationFactor(constraints_));
      break;
    case ForceMode::VelocityChange:
      b->setAngularVelocity(b->angularVelocity() + torque * rotationFactor(constraints_));
      break;
  }
}

void Rigidbody::addRelativeTorque(const glm::vec3& torque, ForceMode mode) {
  addTorque(rotation() * torque, mode);
}

void Rigidbody::addExplosionForce(float force, const glm::vec3& centre, float radius,
                                  float upwardsModifier) {
  if (Body* b = body()) b->applyExplosion(force, centre, radius, upwardsModifier);
}

void Rigidbody::movePosition(const glm::vec3& position) {
  // Touches only the transform; the world's next fixed step takes a kinematic body there.
  transform().setPosition(position);
}

void Rigidbody::moveRotation(const glm::quat& rotation) {
  transform().setRotation(rotation);
}

bool Rigidbody::isSleeping() const {
  // Reads body_ directly, so asking never triggers a flush; without a body the answer is false.
  return body_ && body_->isSleeping();
}

void Rigidbody::sleep() {
  if (Body* b = body()) b->sleep();
}

void Rigidbody::wakeUp() {
  if (Body* b = body()) b->wakeUp();
}

}  // namespace platform
