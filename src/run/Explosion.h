#pragma once
// A blast: particles, a sound and a push on the rigid bodies around it, set off where a shot
// lands. The kind of push follows the tag of the object hit: a glass target's blast scatters the
// fresh shards with spin, a knock-away target's blast slows what is there, spins it and throws it
// forward, a pod's blast starts the pod's return motion.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

class AudioCentre;

class Explosion : public platform::Behaviour {
 public:
  float ExplosionForce = 0.0f;
  float Multi_radius = 1.0f;
  platform::Ref<AudioCentre> AudioManager;
  bool ExplosionOfPyramide = false;
  platform::Ref<platform::ParticleSystem> Sparks_full;
  platform::Ref<platform::ParticleSystem> Sparks_small;
  platform::Ref<platform::ParticleSystem> Smoke_in;
  platform::Ref<platform::ParticleSystem> Smoke_out;
  platform::Ref<platform::ParticleSystem> Trails_black;  // played with its children
  platform::Ref<platform::SceneObject> Touched;
  int mode = 0;            // 1 glass blast, 2 knock-away blast, anything else: no push
  float lastForce = 0.0f;  // the strength of the last push (ExplosionForce x its factor)

  // Sets the blast off for `Touched` with a force factor.
  void inStart(float force);
  platform::Routine StartExplosion(float force_index);

 protected:
  void onStart() override;

 private:
  void chooseClip();
  bool clipChosen_ = false;
};
