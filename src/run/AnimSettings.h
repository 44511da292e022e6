#pragma once
// A prop that, on its first tap, stops its own animation, plays a sound and plays a named clip on
// another object's animation player.

#include <memory>
#include <string>

#include "platform/audio/AudioClipResources.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class AnimSettings : public platform::Behaviour {
 public:
  bool AnimNew = false;
  std::string AnimPlay;  // the clip's name
  platform::Ref<platform::SceneObject> ObjParent;
  std::shared_ptr<const platform::AudioClip> Sound;
  bool One = true;

  void Doing();
  void onTapped() override { Doing(); }
};
