#pragma once
// Switches its object's audio source on or off by a sound or music setting in the settings store
// (on when the stored int is 1; a key never written reads as off). The settings screen asks every
// activator to re-check after a change.

#include <string>

#include "platform/core/Behaviour.h"

class AudioSourceActivator : public platform::Behaviour {
 public:
  std::string checkKey;
  bool simpleActivity = false;  // play or pause instead of enabling or disabling
  bool state = false;           // whether the source is treated as on

  void Check();

 protected:
  void onStart() override;
};
