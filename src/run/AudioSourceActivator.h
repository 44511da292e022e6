#pragma once
// Switches its object's audio source on or off by a sound or music setting in the settings store
// (on when the stored int is 1; a key never written reads as off). The settings screen asks every
// activator to re-check after a change.

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class AudioSourceActivator : public platform::Behaviour {
 public:
  std::string checkKey;
  bool simpleActivity = false;  // play or pause instead of enabling or disabling
  platform::Ref<platform::AudioSource> component;
  bool state = false;  // whether the source is treated as on

  void Check();

 protected:
  void onCreate() override;
  void onStart() override;
};
