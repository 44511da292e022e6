#pragma once
// The level's sound bank: every sound in a normal and an echo variant (for enclosed rooms); the
// bank hands out the variant of its current mode (0 normal, 1 echo, any other value: no clip).

#include <memory>
#include <vector>

#include "platform/audio/AudioClipResources.h"
#include "platform/core/Behaviour.h"

class AudioCentre : public platform::Behaviour {
 public:
  using Clip = std::shared_ptr<const platform::AudioClip>;

  std::vector<Clip> CrashPyramides_normal, CrashPyramides_echo;
  std::vector<Clip> Explosion_normal, Explosion_echo;
  Clip LosePyramide_normal, LosePyramide_echo;
  Clip CameraCollision_normal, CameraCollision_echo;
  Clip TimeIsUp_normal, TimeIsUp_echo;
  Clip Slab_normal, Slab_echo;
  Clip CameraCollisionEnd_normal, CameraCollisionEnd_echo;
  Clip LessTime_normal, LessTime_echo;
  Clip SlabCube_normal, SlabCube_echo;
  Clip Pod_normal, Pod_echo;
  int mode = 0;

  // 1 glass breaking (random), 2 blast (random), 3 lost target, 4 obstacle hit, 5 time up,
  // 6 slab, 7 lethal hit, 8 low-time tick, 9 cube, 10 pod; anything else gives no clip.
  Clip ReturnAudioClip(int index);

 private:
  Clip pick(const std::vector<Clip>& normal, const std::vector<Clip>& echo);
  Clip variant(const Clip& normal, const Clip& echo) const;
};
