/*
 * Wraps a Bullet rigid body so that callers work with the owner's pose while Bullet works with a
 * shape recentred on its centroid. The members hold the wanted state, and applyMassAndType derives
 * Bullet's mass, flags, gravity and damping from them. Changing the type or shape takes the body
 * out of the world, rebuilds that state and adds it back, because Bullet sorts a body by its flags
 * when it is added. Hinges and ignored bodies point back at this one, so the destructor unties
 * them before the body goes.
 */
#include "platform/physics/Body.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/ExplosionImpulse.h"
#include "platform/physics/Hinge.h"
#include "platform/physics/Shape.h"
#include "platform/physics/SlotPool.h"

namespace platform {
namespace {

// Bullet treats zero mass as immovable, so zero and negative masses are raised to this.
constexpr float kMinMass = 1e-7f;

// Diagonal inertia of a compound from its children (parallel-axis theorem), which Bullet's own
// compound inertia (a box around the whole) gets badly wrong for shards and props.
btVector3 localInertia(const Shape& shape, float mass) {
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  if (shape.kind() == Shape::Kind::Compound && !shape.children().empty()) {
    const auto& children = shape.children();
    const float volume = shape.volume();
    for (const Shape::Child& c : children) {
      // Mass is shared by volume: in a compound of mass 8 and volume 4, a child of volume 1 gets
      // 2. Without any volume the children share equally.
      const float m = volume > 0.0f ? mass * c.shape->volume() / volume
                                    : mass / static_cast<float>(children.size());
      const btVector3 own = localInertia(*c.shape, m);
      // Offset of the child's centroid from the compound's origin. Callers pass the recentred
      // shape, so that origin stands for the centre of mass.
      const glm::vec3 d = c.position + c.rotation * c.shape->centroid();
      const float d2 = glm::dot(d, d);
      // For m = 2 and d = (3, 0, 0), d2 is 9 and the added term is (0, 18, 18): an offset along x
      // adds nothing about x.
      inertia += own + m * btVector3(d2 - d.x * d.x, d2 - d.y * d.y, d2 - d.z * d.z);
    }
    return inertia;
  }
  if (shape.kind() == Shape::Kind::TriangleMesh) {
    // Bullet has no inertia for concave meshes; a box around it is a sane stand-in.
    btVector3 lo, hi;
    shape.bullet().getAabb(btTransform::getIdentity(), lo, hi);
    btBoxShape((hi - lo) * 0.5f).calculateLocalInertia(mass, inertia);
    return inertia;
  }
  shape.bullet().calculateLocalInertia(mass, inertia);
  return inertia;
}

float unityDamping(float drag) {
  if (drag <= 0.0f) return 0.0f;
  const float dt = BulletWorld::kFixedStep;
  // Bullet raises (1 - damping) to the power dt each step, so the exponent -1/dt cancels and
  // leaves 1 / (1 + drag * dt). If dt were 0.02, drag 5 would give 1.1^-50, about 0.0085, hence
  // damping of about 0.9915. The result holds for steps of kFixedStep.
  return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// Bullet multiplies motion by this per axis, so a body frozen along x alone gets (0, 1, 1).
btVector3 factor(glm::bvec3 frozen) {
  return btVector3(frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f);
}

}  // namespace

// The order matters: applyShape picks the shape Bullet is built with and the offset setPose needs,
// and the body enters the world last, with its final flags and pose. A null shape becomes a sphere
// of radius zero, since Bullet needs some shape. The layer keeps its low five bits, so 33 becomes
// 1.
Body::Body(BulletWorld& world, std::uint64_t id, const BodySettings& settings)
    : world_(&world),
      id_(id),
      user_(settings.user),
      type_(settings.type),
      mass_(std::max(settings.mass, kMinMass)),
      layer_(settings.layer & 31),
      trigger_(settings.trigger),
      shapeless_(!settings.shape),
      shape_(settings.shape ? settings.shape : Shape::sphere(0.0f)) {
  applyShape();
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &bulletShape_->bullet());
  void* slot = world.bodySlots_->allocate();
  // The deleter shares ownership of the pool, so the slot's memory lasts as long as the body in
  // it.
  body_ = std::unique_ptr<btRigidBody, Unslot>(::new (slot) btRigidBody(info),
                                               Unslot{world.bodySlots_});
  body_->setUserPointer(this);
  applyMassAndType();
  setPose(settings.position, settings.rotation);
  addToWorld();
}

// The body was built with placement new in a pool slot, so it is destroyed by hand and its slot
// returned; a plain delete would give pool memory to the heap.
void Body::Unslot::operator()(btRigidBody* body) const {
  body->~btRigidBody();
  pool->release(body);
}

Body::~Body() {
  // Walks a copy, so the loop stays valid even if bodyDestroyed edits hinges_.
  for (Hinge* hinge : std::vector<Hinge*>(hinges_)) hinge->bodyDestroyed(*this);
  for (Body* other : ignored_) {
    // Bullet keeps the ignored body's address in the other object. Left there, it could match a
    // later body built in the same pool slot.
    other->body_->setIgnoreCollisionCheck(body_.get(), false);
    std::erase(other->ignored_, this);
  }
  if (world_) {
    // Bullet must let go of the body here, while it still exists; body_ itself is destroyed after
    // this destructor's code has run.
    removeFromWorld();
    world_->forgetContacts(id_);
    world_->unregisterBody(*this);
  }
}

// Updates only the members. The caller must then hand bulletShape_ to Bullet and set the pose
// again, since the offset may have changed.
void Body::applyShape() {
  // Offsets below a tenth of a millimetre (hull rounding) are not worth a compound shape.
  const glm::vec3 c = shape_->centroid();
  // Compares squared length: an offset of 0.001 gives 1e-6 and is recentred, while 0.00005 gives
  // 2.5e-9 and is ignored.
  if (glm::dot(c, c) > 1e-8f) {
    centreOffset_ = c;
    bulletShape_ = shape_->recentredOnCentroid();
  } else {
    centreOffset_ = glm::vec3(0.0f);
    bulletShape_ = shape_;
  }
}

// Safe to repeat in any state of the members, but it has a side effect: a sleeping body that is
// not kinematic is made active again.
void Body::applyMassAndType() {
  body_->setLinearFactor(factor(freezePosition_));
  body_->setAngularFactor(factor(freezeRotation_));
  if (type_ == BodyType::Dynamic) {
    body_->setMassProps(mass_, localInertia(*bulletShape_, mass_));
  } else {
    // Zero mass keeps impulses and contacts from moving the body, and clearing the velocities
    // drops what it had while dynamic.
    body_->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    body_->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body_->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  }
  body_->updateInertiaTensor();
  // Must follow setMassProps, which sets or clears the static flag by mass alone and would leave a
  // kinematic body marked static.
  int flags = body_->getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (type_ == BodyType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (type_ == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body_->setCollisionFlags(flags);
  if (type_ == BodyType::Kinematic) {
    applyKinematicSleep();
  } else {
    // Forced because the plain setter cannot leave DISABLE_DEACTIVATION, which a formerly
    // kinematic body may still have.
    body_->forceActivationState(ACTIVE_TAG);
    body_->setDeactivationTime(0.0f);
  }
  if (useGravity_ && type_ == BodyType::Dynamic) {
    // Adding a body gives it the world's gravity unless this flag is set, so the flag and the
    // vector have to change together.
    body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(toBt(world_ ? world_->gravity() : glm::vec3(0.0f)));
  } else {
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0.0f, 0.0f, 0.0f));
  }
  applyDamping();
}

// Kinematic bodies may sleep once they stand still, but only while nothing shares a broadphase
// pair with them. Bullet's island pass wakes every body that shares a pair with an awake
// kinematic body, so debris lying on a kinematic body that never slept never slept either; a
// sleeping one would let it sleep and lie differently from then on. Holding such a body awake
// keeps every motion as it was, while the many kinematic bodies that touch nothing sleep. Moving
// one wakes it (moveTo, setPose); triggers see every pair whether awake or not
// (ContactDispatcher).
void Body::applyKinematicSleep() {
  if (type_ != BodyType::Kinematic) return;
  if (pairs_ > 0) {
    body_->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body_->forceActivationState(ACTIVE_TAG);
    body_->setDeactivationTime(0.0f);
  }
}

// Only the change between no pairs and some pairs matters. Going from 1 to 2 does nothing; going
// from 1 to 0 lets the body sleep again.
void Body::pairsChanged(int delta) {
  const bool had = pairs_ > 0;
  pairs_ += delta;
  if (had != (pairs_ > 0)) applyKinematicSleep();
}

void Body::applyDamping() {
  body_->setDamping(unityDamping(drag_), unityDamping(angularDrag_));
}

void Body::addToWorld() {
  if (inWorld_ || !world_ || !enabled_) return;
  // Group and mask are the same for each body, so Bullet's own filter passes these pairs; layer_
  // plays no part in this call.
  world_->bullet().addRigidBody(body_.get(), 1, -1);
  inWorld_ = true;
  for (Hinge* hinge : hinges_) hinge->updateAttachment();
}

void Body::removeFromWorld() {
  if (!inWorld_) return;
  // Cleared before the hinges update, so they see the body as gone while Bullet still holds it.
  inWorld_ = false;
  for (Hinge* hinge : hinges_) hinge->updateAttachment();
  world_->bullet().removeRigidBody(body_.get());
}

// Outside the world there is nothing to redo; the new state counts when the body is next added.
void Body::refresh() {
  if (!inWorld_) return;
  removeFromWorld();
  addToWorld();
}

void Body::setType(BodyType type) {
  if (type == type_) return;
  // Remembered because removeFromWorld clears inWorld_, and a disabled body must stay out.
  const bool was = inWorld_;
  removeFromWorld();
  type_ = type;
  // Told after type_ changes, so the world sees the new type.
  if (world_) world_->typeChanged(*this);
  applyMassAndType();
  if (was) addToWorld();
}

// The mass is stored for each type but reaches Bullet only for a dynamic body; a later switch to
// dynamic applies it.
void Body::setMass(float mass) {
  mass_ = std::max(mass, kMinMass);
  if (type_ == BodyType::Dynamic) {
    body_->setMassProps(mass_, localInertia(*bulletShape_, mass_));
    body_->updateInertiaTensor();
  }
}

void Body::setShape(std::shared_ptr<const Shape> shape) {
  shapeless_ = !shape;
  if (!shape) shape = Shape::sphere(0.0f);
  // Read before applyShape changes centreOffset_. With Bullet's origin at zero, an offset going
  // from 0 to (0, 1, 0) would otherwise make the owner appear to drop to (0, -1, 0).
  const glm::vec3 position = this->position();
  const glm::quat rotation = this->rotation();
  const bool was = inWorld_;
  removeFromWorld();
  shape_ = std::move(shape);
  applyShape();
  // Bullet holds a bare pointer, and applyShape may have released the old shape, so this comes
  // before any other use of the body.
  body_->setCollisionShape(&bulletShape_->bullet());
  applyMassAndType();
  setPose(position, rotation);
  if (was) addToWorld();
}

int Body::partCount() const {
  return shape_->kind() == Shape::Kind::Compound ? static_cast<int>(shape_->children().size()) : 1;
}

void Body::setLayer(int layer) {
  layer_ = layer & 31;
  refresh();
}

void Body::setTrigger(bool trigger) {
  if (trigger == trigger_) return;
  trigger_ = trigger;
  applyMassAndType();
  refresh();
}

void Body::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled) {
    addToWorld();
  } else {
    removeFromWorld();
    // Contacts are dropped here because a disabled body is no longer simulated.
    if (world_) world_->forgetContacts(id_);
  }
}

glm::vec3 Body::position() const {
  // Undoes the offset in the body's own frame: with the origin at (5, 1, 0), no rotation and
  // offset (0, 1, 0), the result is (5, 0, 0).
  return toGlm(body_->getWorldTransform() * toBt(-centreOffset_));
}

glm::quat Body::rotation() const {
  return toGlm(body_->getWorldTransform().getRotation());
}

glm::vec3 Body::centreOfMass() const {
  return toGlm(body_->getWorldTransform().getOrigin());
}

void Body::setPose(glm::vec3 position, glm::quat rotation) {
  const btTransform t =
      toBt(position, rotation) * btTransform(btQuaternion::getIdentity(), toBt(centreOffset_));
  body_->setWorldTransform(t);
  // Bullet takes a kinematic body's velocity from the gap between this transform and the world
  // one; making them equal gives zero velocity.
  body_->setInterpolationWorldTransform(t);
  // Refreshes the bounds at once, so the broadphase does not keep the old place until the next
  // step.
  if (inWorld_) world_->bullet().updateSingleAabb(body_.get());
  if (type_ != BodyType::Static) body_->activate(true);
}

void Body::moveTo(glm::vec3 position, glm::quat rotation) {
  if (type_ != BodyType::Kinematic) {
    setPose(position, rotation);
    return;
  }
  // The interpolation transform is left at the old pose on purpose: the gap is what gives the body
  // its velocity in the next step.
  body_->setWorldTransform(toBt(position, rotation) *
                           btTransform(btQuaternion::getIdentity(), toBt(centreOffset_)));
  if (inWorld_) world_->bullet().updateSingleAabb(body_.get());
  body_->activate(true);
}

glm::vec3 Body::velocity() const {
  return toGlm(body_->getLinearVelocity());
}

void Body::setVelocity(glm::vec3 velocity) {
  if (type_ != BodyType::Dynamic) return;
  body_->setLinearVelocity(toBt(velocity));
  body_->activate(true);
}

glm::vec3 Body::angularVelocity() const {
  return toGlm(body_->getAngularVelocity());
}

void Body::setAngularVelocity(glm::vec3 velocity) {
  if (type_ != BodyType::Dynamic) return;
  body_->setAngularVelocity(toBt(velocity));
  body_->activate(true);
}

void Body::setUseGravity(bool use) {
  useGravity_ = use;
  // Also wakes a sleeping dynamic body, so it responds to the changed gravity.
  applyMassAndType();
}

void Body::setDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  applyDamping();
}

void Body::setAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  applyDamping();
}

void Body::setFreeze(glm::bvec3 position, glm::bvec3 rotation) {
  freezePosition_ = position;
  freezeRotation_ = rotation;
  body_->setLinearFactor(factor(position));
  body_->setAngularFactor(factor(rotation));
  if (type_ == BodyType::Dynamic) {
    // Bullet's factors scale impulses, not the velocity the body already has.
    body_->setLinearVelocity(body_->getLinearVelocity() * factor(position));
    body_->setAngularVelocity(body_->getAngularVelocity() * factor(rotation));
  }
}

void Body::applyImpulse(glm::vec3 impulse, glm::vec3 worldPoint) {
  if (type_ != BodyType::Dynamic) return;
  body_->activate(true);
  // Bullet wants the point relative to the centre of mass, in world axes, so the world point is
  // shifted but not rotated.
  body_->applyImpulse(toBt(impulse), toBt(worldPoint) - body_->getCenterOfMassPosition());
}

void Body::applyCentralImpulse(glm::vec3 impulse) {
  if (type_ != BodyType::Dynamic) return;
  body_->activate(true);
  body_->applyCentralImpulse(toBt(impulse));
}

void Body::applyTorqueImpulse(glm::vec3 worldTorque) {
  if (type_ != BodyType::Dynamic) return;
  body_->activate(true);
  body_->applyTorqueImpulse(toBt(worldTorque));
}

void Body::applyRelativeTorqueImpulse(glm::vec3 localTorque) {
  applyTorqueImpulse(rotation() * localTorque);
}

bool Body::applyExplosion(float force, glm::vec3 centre, float radius, float lift) {
  if (type_ != BodyType::Dynamic) return false;
  bool inside = false;
  // Fills `inside` as well, so it must run before explosionImpulse reads it.
  const glm::vec3 closest = closestPoint(centre, inside);
  const auto push = explosionImpulse(closest, inside, centreOfMass(), force, centre, radius, lift);
  if (!push) return false;
  applyImpulse(push->impulse, push->point);
  return true;
}

// Works in the recentred shape's frame, which is Bullet's own, so centreOffset_ is not needed
// here.
glm::vec3 Body::closestPoint(glm::vec3 worldPoint, bool& inside) const {
  const btTransform& t = body_->getWorldTransform();
  const glm::vec3 local = toGlm(t.invXform(toBt(worldPoint)));
  return toGlm(t * toBt(bulletShape_->closestPoint(local, inside)));
}

// Both bodies record the pair, so whichever is destroyed first can undo it. Naming itself or a
// body already listed changes nothing.
void Body::ignoreContactsWith(Body& other) {
  if (&other == this || std::find(ignored_.begin(), ignored_.end(), &other) != ignored_.end()) {
    return;
  }
  body_->setIgnoreCollisionCheck(other.body_.get(), true);
  other.body_->setIgnoreCollisionCheck(body_.get(), true);
  ignored_.push_back(&other);
  other.ignored_.push_back(this);
}

bool Body::isSleeping() const {
  return body_->getActivationState() == ISLAND_SLEEPING;
}

void Body::sleep() {
  if (type_ != BodyType::Dynamic) return;
  // Cleared so that the body does not resume its old motion when woken.
  body_->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
  body_->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  body_->setActivationState(ISLAND_SLEEPING);
}

void Body::wakeUp() {
  if (type_ == BodyType::Dynamic) body_->activate(true);
}

}  // namespace platform
