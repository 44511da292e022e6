#pragma once
// Position, rotation and scale of an object relative to its parent, and the hierarchy. Every
// object has exactly one, as its first component.

#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

enum class Space { Self, World };

class Transform : public Component {
 public:
  Transform* parent() const;
  int childCount() const;
  Transform* child(int index) const;
  // A descendant by name or path ("a/b"); inactive ones are found too.
  Transform* find(std::string_view path) const;
  // Reparents; keepWorldPose keeps the world position, rotation and scale.
  void setParent(Transform* parent, bool keepWorldPose = true);
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();
  void setAsFirstSibling();
  bool isChildOf(const Transform& other) const;

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  glm::vec3 localPositionValue() const { return localPosition_; }
  glm::vec3 localScaleValue() const { return localScale_; }
  void setLocalPosition(const glm::vec3& p);
  void setLocalRotation(const glm::quat& q);
  void setLocalScale(const glm::vec3& s);
  glm::vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
  void setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void setPosition(const glm::vec3& p);
  void setRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }
  // World position and rotation at once (one change instead of two).
  void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 transformPoint(const glm::vec3& p) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 transformDirection(const glm::vec3& d) const;
  glm::vec3 inverseTransformDirection(const glm::vec3& d) const;

  // Moves along this transform's own axes (Self) or the world's.
  void translate(const glm::vec3& delta, Space space = Space::Self);
  // Rotates by Euler angles in degrees about own or world axes.
  void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

  // Grows whenever this transform's world pose may have changed (its own change, an ancestor's,
  // or a new parent), so modules can skip unchanged transforms cheaply. Versions come from one
  // counter per engine, so the largest along the parent chain only ever grows.
  std::uint64_t changeCount() const;

 private:
  void touch();

  glm::vec3 localPosition_{0, 0, 0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1, 1, 1};
  std::uint64_t version_ = 1;
  // localToWorldMatrix() as last computed, for the change count and parent it was computed at.
  mutable glm::mat4 world_{1.0f};
  mutable std::uint64_t worldAt_ = 0;
  mutable const Transform* worldParent_ = nullptr;
  // Its inverse, kept likewise: physics sets the world pose of every moving body under a still
  // parent each step, which asks for the parent's inverse every time.
  mutable glm::mat4 inverse_{1.0f};
  mutable std::uint64_t inverseAt_ = 0;
  mutable const Transform* inverseParent_ = nullptr;
};

}  // namespace platform
