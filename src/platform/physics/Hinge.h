#pragma once
// A hinge between a body and another body (or the world): the body may only turn about `axis`
// through `anchor`, both given in the body's own frame. An optional spring pulls the hinge angle
// towards a target. Built on Bullet's generic 6-DOF spring constraint with the hinge axis as its
// free X axis. If either body is destroyed the hinge goes slack for good.

#include <memory>

#include <glm/glm.hpp>

class btGeneric6DofSpring2Constraint;

namespace platform {

class Body;

struct HingeSpring {
  float spring = 0.0f;          // torque per radian away from the target, N*m/rad
  float damper = 0.0f;          // torque per radian per second, N*m*s/rad
  float targetPosition = 0.0f;  // target angle, degrees
};

class Hinge {
 public:
  // `connected` null: hinged to the world at the anchor's current world position.
  Hinge(Body& body, Body* connected, glm::vec3 anchor, glm::vec3 axis);
  ~Hinge();
  Hinge(const Hinge&) = delete;
  Hinge& operator=(const Hinge&) = delete;

  void setSpring(bool use, const HingeSpring& spring);
  bool useSpring() const { return useSpring_; }
  const HingeSpring& spring() const { return spring_; }
  // Angle of the body about the axis relative to the connected body (or world), degrees.
  float angle() const;
  // Whether the constraint acts now (both bodies alive and in the world).
  bool active() const { return inWorld_; }

 private:
  friend class Body;
  void bodyDestroyed(Body& body);
  void updateAttachment();
  void detachFrom(Body* body);

  Body* body_;
  Body* connected_;
  bool broken_ = false;
  bool inWorld_ = false;
  bool useSpring_ = false;
  HingeSpring spring_;
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
};

}  // namespace platform
