#pragma once
// Gives slabs, cubes and pods their sound from the level's bank; slabs and cubes play it on
// impact, loud in proportion to the impact. Pods carry here the link to their motion component.

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class AudioCentre;
class PlatformControl;

class SoundCollision : public platform::Behaviour {
 public:
  bool slab = false;
  bool cube = false;
  bool pod = false;
  platform::Ref<AudioCentre> AudioManager;
  float Convertation_force = 1.0f;
  float Max_force = 1.0f;
  bool play = false;  // an impact sound is playing
  platform::Ref<PlatformControl> ForPods;
  float volume = 0.0f;  // the volume of the last impact sound

  platform::Routine ImpactSound(float speedSum);

  void onCollisionEnter(const platform::Collision& collision) override;
  // An impact of this body moving at `velocity`.
  void impact(const glm::vec3& velocity);

 protected:
  void onStart() override;
};
