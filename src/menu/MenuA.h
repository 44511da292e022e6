#pragma once
// Two decorative lights of the room menu: every 4 s they flash in a random order with a signal
// sound, the first fading out by 0.02 alpha per physics step and the second following its colour.

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiImage.h"

class MenuA : public platform::Behaviour {
 public:
  platform::Ref<platform::UiImage> a1, a2;
  std::shared_ptr<const platform::AudioClip> Signal;
  platform::Ref<platform::UiImage> use_a1, use_a2;  // this run's first and second light

  platform::Routine Flash();

 protected:
  void onStart() override;
};
