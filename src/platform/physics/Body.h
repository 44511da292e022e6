#pragma once
// One rigid body in a BulletWorld: a static, kinematic or dynamic Bullet body with one shape
// (a compound when it has several parts), a layer, a trigger flag and an enabled flag. Poses are
// the owner's (object) pose; the body keeps its centre of mass at the shape's centroid and hides
// that offset. Destroying a Body removes it, and the hinges attached to it, from the world.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class btRigidBody;

namespace platform {

class BulletWorld;
class Hinge;
class Shape;
class SlotPool;

enum class BodyType { Static, Kinematic, Dynamic };

struct BodySettings {
  BodyType type = BodyType::Static;
  std::shared_ptr<const Shape> shape;  // null: a body without colliders (moves, never touches)
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float mass = 1.0f;  // dynamic bodies only
  int layer = 0;
  bool trigger = false;
  void* user = nullptr;  // the owner, for the engine's components (not owned)
};

class Body {
 public:
  ~Body();
  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;

  // Unique per world, increasing in creation order; queries and contacts are ordered by it.
  std::uint64_t id() const { return id_; }
  void* user() const { return user_; }
  void setUser(void* user) { user_ = user; }

  BodyType type() const { return type_; }
  void setType(BodyType type);
  float mass() const { return mass_; }
  void setMass(float mass);
  const Shape& shape() const { return *shape_; }
  // A null shape leaves the body without colliders: it still moves but touches nothing.
  void setShape(std::shared_ptr<const Shape> shape);
  bool hasShape() const { return !shapeless_; }
  // Number of parts: the children of a compound shape, otherwise 1.
  int partCount() const;

  int layer() const { return layer_; }
  void setLayer(int layer);
  // A trigger reports overlaps but never pushes or is pushed.
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  // A disabled body is out of the world: no contacts, no queries, no simulation.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  // The owner's pose (the frame the shape was given in).
  glm::vec3 position() const;
  glm::quat rotation() const;
  // Places the body at once. Kinematic bodies move with zero velocity; dynamic ones keep theirs.
  void setPose(glm::vec3 position, glm::quat rotation);
  // Kinematic bodies: the pose to reach by the next step; their velocity follows from the move
  // so they push dynamic bodies. Others: same as setPose.
  void moveTo(glm::vec3 position, glm::quat rotation);
  glm::vec3 centreOfMass() const;  // world space

  glm::vec3 velocity() const;
  void setVelocity(glm::vec3 velocity);
  glm::vec3 angularVelocity() const;  // radians per second, world axes
  void setAngularVelocity(glm::vec3 velocity);
  // The velocity the body had before the last step (for contacts that started in it).
  glm::vec3 velocityBeforeStep() const { return velocityBeforeStep_; }

  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  // Drag as in the usual component engines: each step, v *= 1 / (1 + drag * dt). Mapped onto
  // Bullet's damping (v *= (1 - damping)^dt) with dt the fixed step.
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  // Freezes motion along / rotation about world axes (true = frozen).
  void setFreeze(glm::bvec3 position, glm::bvec3 rotation);
  glm::bvec3 frozenPosition() const { return freezePosition_; }
  glm::bvec3 frozenRotation() const { return freezeRotation_; }

  // Impulses (N*s) on dynamic bodies; they wake the body. No effect on others.
  void applyImpulse(glm::vec3 impulse, glm::vec3 worldPoint);
  void applyCentralImpulse(glm::vec3 impulse);
  void applyTorqueImpulse(glm::vec3 worldTorque);
  void applyRelativeTorqueImpulse(glm::vec3 localTorque);  // in the body's own axes
  // The explosion impulse (see ExplosionImpulse.h); returns whether it applied.
  bool applyExplosion(float force, glm::vec3 centre, float radius, float lift);
  // Closest point of the body's shape to a world point; `inside` when the point is within it.
  glm::vec3 closestPoint(glm::vec3 worldPoint, bool& inside) const;

  // Never contacts `other` (a trigger riding on its own body, for instance).
  void ignoreContactsWith(Body& other);

  bool isSleeping() const;
  void sleep();
  void wakeUp();

  btRigidBody& bullet() { return *body_; }
  const btRigidBody& bullet() const { return *body_; }

 private:
  friend class BulletWorld;
  friend class Hinge;
  Body(BulletWorld& world, std::uint64_t id, const BodySettings& settings);

  void applyShape();
  void applyMassAndType();
  void applyDamping();
  void addToWorld();
  void removeFromWorld();
  void refresh();  // re-adds the body so the broadphase re-evaluates its pairs
  bool inWorld() const { return inWorld_; }
  // Called by the world as broadphase pairs with this body appear (+1) and go (-1).
  void pairsChanged(int delta);
  // A kinematic body sharing a pair may not sleep (see Body.cpp); others follow Bullet's timer.
  void applyKinematicSleep();

  // Bullet's body lives in a slot of the world's pool (kept alive by the body that uses it).
  struct Unslot {
    std::shared_ptr<SlotPool> pool;
    void operator()(btRigidBody* body) const;
  };

  BulletWorld* world_;
  std::uint64_t id_;
  void* user_;
  BodyType type_;
  float mass_;
  int layer_;
  bool trigger_;
  bool enabled_ = true;
  bool shapeless_ = false;
  bool inWorld_ = false;
  int dynamicSlot_ = -1;    // index in the world's list of dynamic bodies
  int kinematicSlot_ = -1;  // index in the world's list of kinematic bodies
  int pairs_ = 0;           // broadphase pairs this body is in (kept by the world)
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.0f;
  glm::bvec3 freezePosition_{false};
  glm::bvec3 freezeRotation_{false};
  glm::vec3 velocityBeforeStep_{0.0f};
  glm::vec3 centreOffset_{0.0f};  // centre of mass in the owner's frame
  std::shared_ptr<const Shape> shape_;
  std::shared_ptr<const Shape> bulletShape_;  // shape_ recentred on the centre of mass
  std::unique_ptr<btRigidBody, Unslot> body_;
  std::vector<Hinge*> hinges_;
  std::vector<Body*> ignored_;
};

}  // namespace platform
