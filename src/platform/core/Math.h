#pragma once
// The engine's math: GLM in a left-handed frame, +y up, +z forward. Euler angles are degrees,
// applied z first, then x, then y, about the parent's axes.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

// A colour with components in [0, 1] (alpha last).
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
  glm::vec4 vec() const { return {r, g, b, a}; }
};

// A set of layers (bit n = layer n).
struct LayerMask {
  unsigned bits = 0xffffffffu;
  bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

// Rotation from Euler angles in degrees (z, then x, then y).
glm::quat quatFromEuler(const glm::vec3& degrees);
// Euler angles in degrees, each in [0, 360), of a rotation (the inverse of quatFromEuler).
glm::vec3 eulerFromQuat(const glm::quat& q);

float lerp(float a, float b, float t);  // t clamped to [0, 1]

}  // namespace platform
