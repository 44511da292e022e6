#pragma once
// A prop that, when tapped once, drops its effector, becomes a free rigid body, switches on its
// own blast object and plays a sound.

#include <memory>

#include "platform/audio/AudioClipResources.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class ForceExplosion : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> Explosion;
  platform::Ref<platform::SceneObject> Effector;
  std::shared_ptr<const platform::AudioClip> AudioList;
  bool Stop = false;  // the prop has gone off

  void OnTouchDown();
  void onTapped() override { OnTouchDown(); }
};
