#pragma once
// A spinning valve whose spin about y drives its sound: below 2 rad/s the volume and pitch are
// half the spin (negative when it turns backwards; the audio layer takes them as they are),
// above it both are 1.

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

class SoundValve : public platform::Behaviour {
 public:
  float relativeTrque = 0;
  platform::Ref<platform::Rigidbody> ComponentOf;
  platform::Ref<platform::AudioSource> ComponentSource;

 protected:
  void onStart() override;
  void onUpdate() override;
};
