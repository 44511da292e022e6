#pragma once
// A floating body: optionally sent off with set velocities on its first frame, and nudged once by
// a tap (velocities added, a sound played).

#include <memory>

#include <glm/glm.hpp>

#include "platform/audio/AudioClipResources.h"
#include "platform/core/Behaviour.h"

class NonGravity : public platform::Behaviour {
 public:
  bool ForceAdd = false;
  glm::vec3 ForceVel{0, 0, 0};
  glm::vec3 ForceRot{0, 0, 0};
  std::shared_ptr<const platform::AudioClip> Sound;
  glm::vec3 ForceVelDoing{0, 0, 0};
  glm::vec3 ForceRotDoing{0, 0, 0};
  bool OneDoing = false;

  void Doing();
  void OnTouchDown() { Doing(); }
  void onTapped() override { Doing(); }

 protected:
  void onStart() override;
};
