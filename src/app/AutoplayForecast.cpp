/*
 * Tells whether and when a sphere at the eye will come within its radius of an obstacle's solid
 * colliders, by stepping along a straight line at constant relative velocity and measuring the gap
 * at each moment.
 */
#include "app/AutoplayForecast.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace app {

std::vector<platform::Collider*> AutoplayForecast::collidersOf(
    const platform::SceneObject& obstacle) {
  std::vector<platform::Collider*> out;
  for (platform::Collider* c : obstacle.getComponentsInChildren<platform::Collider>())
    if (!c->isTrigger() && c->enabled()) out.push_back(c);
  return out;
}

std::optional<float> AutoplayForecast::meets(const std::vector<platform::Collider*>& colliders,
                                             const glm::vec3& eye,
                                             const glm::vec3& relativeVelocity, float radius,
                                             float horizon) {
  if (colliders.empty()) return std::nullopt;
  // With a horizon of 0.1 the moments are 0, 0.04 and 0.08; the result is the first that meets,
  // not the exact contact time.
  for (float t = 0; t <= horizon; t += kSampleSeconds) {
    // Moving the obstacle by v·t is moving the camera by −v·t past the obstacle as it is now.
    const glm::vec3 at = eye - relativeVelocity * t;
    for (platform::Collider* c : colliders) {
      if (glm::length(c->closestPoint(at) - at) < radius) return t;
    }
  }
  return std::nullopt;
}

}  // namespace app
