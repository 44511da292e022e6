#pragma once
// On a glass target's body: breaks the target when the body hits something hard enough (by the
// signed sum of its velocity components), without adding time. Inert for the first second.

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class CrashFull;
class ShotCentre;

class CollisionFullCrash : public platform::Behaviour {
 public:
  float minForce = 0.0f;
  platform::Ref<CrashFull> TransEvents;
  platform::Ref<ShotCentre> pyramideIndex;
  bool CanCrash = true;
  bool BlockCollisions = false;  // collisions count once this is true

  platform::Routine UnblockCollisions();

  void onCollisionEnter(const platform::Collision& collision) override;
  // A collision of this body moving at `velocity`.
  void hit(const glm::vec3& velocity);

 protected:
  void onCreate() override;
  void onStart() override;
};
