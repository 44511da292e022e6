#pragma once
// A rigid body on an object: its colliders (on the object and on children without a body of
// their own) form its shape, the centre of mass at their volume centroid. Dynamic bodies drive
// their transform; kinematic ones follow it (and push dynamic bodies as they move). The body
// exists while the component is active; values set before that are applied when it is made.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/physics/Body.h"

namespace platform {

class Collider;
class PhysicsWorld;

// How a force or torque is applied, as in the usual component engines. Force and Acceleration
// act over one fixed step; Impulse and VelocityChange act at once; Acceleration and
// VelocityChange ignore the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Flags of Rigidbody::constraints (bit values of the usual engines, so content can use them).
struct RigidbodyConstraints {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 2;
  static constexpr int FreezePositionY = 4;
  static constexpr int FreezePositionZ = 8;
  static constexpr int FreezeRotationX = 16;
  static constexpr int FreezeRotationY = 32;
  static constexpr int FreezeRotationZ = 64;
  static constexpr int FreezePosition = 14;
  static constexpr int FreezeRotation = 112;
  static constexpr int FreezeAll = 126;
};

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void setMass(float mass);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  // Linear and angular drag: each step v *= 1 / (1 + drag * dt).
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  // RigidbodyConstraints flags; 0 removes them all.
  int constraints() const { return constraints_; }
  void setConstraints(int flags);

  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& velocity);
  glm::vec3 angularVelocity() const;  // radians per second
  void setAngularVelocity(const glm::vec3& velocity);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 worldCenterOfMass() const;

  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                          ForceMode mode = ForceMode::Force);
  void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  // Torque about the body's own axes.
  void addRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  // The explosion impulse: strength `force` from `centre` with reach `radius` (0: unlimited)
  // and lift `upwardsModifier`, applied at the point of the body's colliders closest to the
  // centre (see ExplosionImpulse.h).
  void addExplosionForce(float force, const glm::vec3& centre, float radius,
                         float upwardsModifier = 0.0f);
  // Kinematic bodies: the pose to reach by the next step (moves the transform too).
  void movePosition(const glm::vec3& position);
  void moveRotation(const glm::quat& rotation);

  bool isSleeping() const;
  void sleep();
  void wakeUp();

  // The active colliders that belong to this body (triggers riding along included).
  const std::vector<Collider*>& colliders() const { return colliders_; }
  // The Bullet-layer body (nullptr while inactive).
  Body* body();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;
  friend class HingeJoint;

  void applySettings();
  void applyImpulse(const glm::vec3& impulse, const glm::vec3* at);
  // Velocities given while kinematic mean nothing to the body, but one given before a switch to
  // dynamic in the same step interval is kept: the body is set free and thrown in either order.
  long heldStep() const;
  void applyHeldVelocities();

  PhysicsWorld* world_ = nullptr;
  bool active_ = false;
  bool dirty_ = false;
  int slot_ = -1;
  float mass_ = 1.0f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  int constraints_ = 0;
  glm::vec3 velocity_{0.0f};  // kept while there is no body
  glm::vec3 angularVelocity_{0.0f};
  long heldVelocity_ = -1;  // the step count when a velocity was given while kinematic
  long heldAngularVelocity_ = -1;
  std::vector<Collider*> colliders_;  // active colliders that belong to this body
  std::vector<Collider*> parts_;      // those in the body's shape, by part index
  std::unique_ptr<Body> body_;
  glm::vec3 builtScale_{1.0f};
  bool awake_ = true;  // awake at the last write-back
};

}  // namespace platform
