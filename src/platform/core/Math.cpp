#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
glm::quat axisAngle(float degrees, const glm::vec3& axis) {
  return glm::angleAxis(glm::radians(degrees), axis);
}
float wrapDegrees(float d) {
  d = std::fmod(d, 360.f);
  if (d < 0) d += 360.f;
  if (d >= 360.f) d -= 360.f;
  return d;
}
}  // namespace

glm::quat quatFromEuler(const glm::vec3& e) {
  // Applied z, then x, then y about fixed (parent) axes: q = qy * qx * qz.
  return axisAngle(e.y, {0, 1, 0}) * axisAngle(e.x, {1, 0, 0}) * axisAngle(e.z, {0, 0, 1});
}

glm::vec3 eulerFromQuat(const glm::quat& q) {
  // Decompose R = Ry * Rx * Rz. With m = rotation matrix (column-major in GLM):
  // m[2][1] (row 1, col 2) = -sin(x).
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float sx = -m[2][1];
  sx = std::clamp(sx, -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold z into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

float lerp(float a, float b, float t) {
  return a + (b - a) * std::clamp(t, 0.f, 1.f);
}

}  // namespace platform
