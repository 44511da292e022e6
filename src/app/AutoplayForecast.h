#pragma once
// Whether an obstacle will meet the camera: both move on (the obstacle at its velocity relative to
// the camera, measured over the last frames), and the camera's sphere is tested against the
// obstacle's colliders at a few moments ahead.

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace platform {
class Collider;
class SceneObject;
}  // namespace platform

namespace app {

class AutoplayForecast {
 public:
  // The solid colliders of an obstacle (its own and its children's).
  static std::vector<platform::Collider*> collidersOf(const platform::SceneObject& obstacle);

  // The first moment (seconds from now, up to `horizon`) at which a sphere of `radius` at `eye`
  // touches the colliders while they move by `relativeVelocity` (world units per second).
  static std::optional<float> meets(const std::vector<platform::Collider*>& colliders,
                                    const glm::vec3& eye, const glm::vec3& relativeVelocity,
                                    float radius, float horizon);

  static constexpr float kSampleSeconds = 0.04f;
};

}  // namespace app
