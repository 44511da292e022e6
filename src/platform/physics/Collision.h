#pragma once
// What a behaviour is told when its object's collider starts touching another (non-trigger)
// collider. Velocities are the bodies' linear velocities as the contact started (zero for static
// colliders).

#include <glm/glm.hpp>

namespace platform {

class Collider;
class Rigidbody;
class SceneObject;

struct Collision {
  Collider* collider = nullptr;      // the other collider
  SceneObject* object = nullptr;     // the other collider's object
  Rigidbody* rigidbody = nullptr;    // the other collider's body (nullptr when static)
  Collider* thisCollider = nullptr;  // the collider of the object being told
  glm::vec3 velocity{0.0f};          // this side's body velocity
  glm::vec3 otherVelocity{0.0f};     // the other side's body velocity
  glm::vec3 relativeVelocity{0.0f};  // otherVelocity - velocity
  glm::vec3 point{0.0f};             // a contact point, world space
  glm::vec3 normal{0.0f};            // contact normal, pointing from the other towards this side
};

}  // namespace platform
