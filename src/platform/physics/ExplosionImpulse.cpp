#include "platform/physics/ExplosionImpulse.h"

namespace platform {

std::optional<ExplosionImpulse> explosionImpulse(glm::vec3 closest, bool inside,
                                                 glm::vec3 centreOfMass, float force,
                                                 glm::vec3 centre, float radius, float lift) {
  const glm::vec3 p = inside ? centreOfMass : closest;
  const float d = glm::length(p - centre);
  if (radius > 0.0f && d > radius) return std::nullopt;
  const float factor = radius > 0.0f ? 1.0f - d / radius : 1.0f;
  const glm::vec3 direction = p - (centre - glm::vec3(0.0f, lift, 0.0f));
  const float length = glm::length(direction);
  // A point exactly at the (lifted) centre has no direction to be pushed in.
  if (length <= 1e-6f) return std::nullopt;
  return ExplosionImpulse{direction / length * (force * factor), p};
}

}  // namespace platform
