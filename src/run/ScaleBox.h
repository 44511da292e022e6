#pragma once
// A box thrown by a tap (once) that then shrinks to a target scale while its glow dies down.

#include <memory>

#include <glm/glm.hpp>

#include "platform/audio/AudioClipResources.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

class ScaleBox : public platform::Behaviour {
 public:
  platform::Ref<platform::ParticleSystem> Glow;
  glm::vec3 ScaleEnd{0.2f, 0.2f, 0.2f};
  float speedScale = 0.01f;
  float speedParticle = 0.01f;
  int Do = 0;
  glm::vec3 AddForce{0, 0, 0};
  glm::vec3 AddRotation{0, 0, 0};
  std::shared_ptr<const platform::AudioClip> Sound;
  bool One = true;

  void Doing();
  void onTapped() override { Doing(); }

 protected:
  void onFixedUpdate() override;
};
