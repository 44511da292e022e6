#pragma once
// Sets the physics gravity when created: one of three presets or an authored vector; each later
// flag (in the order below) overrides the earlier ones.

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

class PhysicsSetup : public platform::Behaviour {
 public:
  bool GravityTrue = false;     // (0, -9.81, 0)
  bool GravityFalse = false;    // (0, 0, 0)
  bool GravityAnti = false;     // (0, 9.81, 0)
  bool GravityDefault = false;  // (GravityDefaultX, GravityDefaultY, GravityDefaultZ)
  float GravityDefaultX = 0.0f;
  float GravityDefaultY = 0.0f;
  float GravityDefaultZ = 0.0f;

  // The gravity the flags choose, or `current` when none is set.
  glm::vec3 chosenGravity(const glm::vec3& current) const;

 protected:
  void onCreate() override;
};
