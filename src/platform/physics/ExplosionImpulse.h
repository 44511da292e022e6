#pragma once
// The explosion impulse: strength F from centre c with reach r and lift u, applied at the point p
// of the body's collider closest to c (its centre of mass when c is inside). With d = |p - c|:
// nothing when r > 0 and d > r; otherwise the impulse is F * (1 - d / r) (F when r = 0) along
// p - (c - (0, u, 0)), normalised.

#include <optional>

#include <glm/glm.hpp>

namespace platform {

struct ExplosionImpulse {
  glm::vec3 impulse{0.0f};  // world-space impulse, N*s
  glm::vec3 point{0.0f};    // where it is applied, world space
};

// `closest` is the collider point closest to the centre; `inside` says the centre is within the
// collider, in which case `centreOfMass` is used instead.
std::optional<ExplosionImpulse> explosionImpulse(glm::vec3 closest, bool inside,
                                                 glm::vec3 centreOfMass, float force,
                                                 glm::vec3 centre, float radius, float lift);

}  // namespace platform
