#pragma once
// A box that breaks when tapped, replacing itself by a fresh copy of a shards template.

#include <memory>
#include <vector>

#include "platform/audio/AudioClipResources.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class Crash : public platform::Behaviour {
 public:
  using Clip = std::shared_ptr<const platform::AudioClip>;

  platform::Ref<platform::SceneObject> Add;
  platform::Ref<platform::SceneObject> Effect_to;
  platform::Ref<platform::SceneObject> Effect_after;
  platform::Ref<platform::SceneObject> ShardsTemplate;
  std::vector<Clip> AudioSound;
  std::vector<Clip> AudioSoundNoGravity;
  bool LoopNon = true;  // the box can still break

  void Doing();
  void onTapped() override { Doing(); }

 protected:
  void onStart() override;
};
