#pragma once
// A hinge on an object with a Rigidbody: the body turns about `axis` through `anchor` (both in
// the object's space) relative to `connectedBody`, or to the world when it is empty. With
// `useSpring` a spring pulls the hinge angle to `spring.targetPosition` (degrees). The hinge is
// made when both bodies exist, and made again when either is re-created or the connected body
// changes; if the connected body is destroyed the hinge goes slack.

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Ref.h"
#include "platform/physics/Hinge.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

class Body;
class PhysicsWorld;

struct JointSpring {
  float spring = 0.0f;          // N*m per radian
  float damper = 0.0f;          // N*m*s per radian
  float targetPosition = 0.0f;  // degrees
  friend bool operator==(const JointSpring&, const JointSpring&) = default;
};

// Content: {"spring": 10, "damper": 1, "targetPosition": 30} (every key optional).
template <>
struct FieldTraits<JointSpring> {
  static constexpr const char* kind = "jointspring";
  static void read(const Json& j, JointSpring& out, LoadContext& ctx);
  static Json write(const JointSpring& s);
};

class HingeJoint : public Component {
 public:
  ~HingeJoint() override;

  // The body this one is hinged to; empty: the world. A plain field (content resolves the
  // reference after loading); a change re-makes the hinge before the next step or query.
  Ref<Rigidbody> connectedBody;

  glm::vec3 anchor() const { return anchor_; }
  void setAnchor(const glm::vec3& anchor);
  glm::vec3 axis() const { return axis_; }
  void setAxis(const glm::vec3& axis);
  bool useSpring() const { return useSpring_; }
  void setUseSpring(bool use);
  JointSpring spring() const { return spring_; }
  void setSpring(const JointSpring& spring);

  // The hinge angle in degrees (0 when the hinge is not made).
  float angle() const;
  // Whether the hinge acts now.
  bool isActive() const { return hinge_ && hinge_->active(); }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  void update();  // makes or re-makes the hinge when its bodies changed

  PhysicsWorld* world_ = nullptr;
  bool active_ = false;
  int slot_ = -1;
  glm::vec3 anchor_{0.0f};
  glm::vec3 axis_{1.0f, 0.0f, 0.0f};
  bool useSpring_ = false;
  JointSpring spring_;
  std::unique_ptr<Hinge> hinge_;
  Ref<Rigidbody> own_;           // this object's rigidbody, as last found
  std::uint64_t builtBody_ = 0;  // ids of the bodies the hinge was made with
  std::uint64_t builtConnected_ = 0;
  bool builtWithConnected_ = false;
};

}  // namespace platform
