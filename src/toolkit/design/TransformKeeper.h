#pragma once
// The target pose of a UI rectangle animator, one channel per kind. Writing a target through its
// setter also switches its channel on; the flags can be written directly too.

#include <glm/vec3.hpp>

namespace HomeTools::Source::Design {

class TransformKeeper {
 public:
  glm::vec3 anchoredPositionTarget{0.0f};  // x, y used
  glm::vec3 rectSizeTarget{0.0f};          // x, y used (the size delta)
  glm::vec3 scaleTarget{0.0f};
  glm::vec3 angleTarget{0.0f};  // local Euler angles, degrees
  bool AnchoredPositionUse = false;
  bool RectSizeUse = false;
  bool ScaleUse = false;
  bool AngleUse = false;

  const glm::vec3& AnchoredPositionTarget() const { return anchoredPositionTarget; }
  void AnchoredPositionTarget(const glm::vec3& v) {
    anchoredPositionTarget = v;
    AnchoredPositionUse = true;
  }
  const glm::vec3& RectSizeTarget() const { return rectSizeTarget; }
  void RectSizeTarget(const glm::vec3& v) {
    rectSizeTarget = v;
    RectSizeUse = true;
  }
  const glm::vec3& ScaleTarget() const { return scaleTarget; }
  void ScaleTarget(const glm::vec3& v) {
    scaleTarget = v;
    ScaleUse = true;
  }
  const glm::vec3& AngleTarget() const { return angleTarget; }
  void AngleTarget(const glm::vec3& v) {
    angleTarget = v;
    AngleUse = true;
  }
};

}  // namespace HomeTools::Source::Design
