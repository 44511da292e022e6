#pragma once
// A box that breaks on contact with an object tagged "Badly" or, when so configured, when
// tapped, switching on a prepared shards object.

#include <memory>
#include <vector>

#include "platform/audio/AudioClipResources.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class CrashBox : public platform::Behaviour {
 public:
  using Clip = std::shared_ptr<const platform::AudioClip>;

  bool ExplosionNoCollider = false;  // break on tap instead of on contact
  bool NoRotationRandom = false;
  platform::Ref<platform::SceneObject> Effect_to;
  platform::Ref<platform::SceneObject> Effect_after;
  platform::Ref<platform::SceneObject> ShardsObject;
  std::vector<Clip> AudioSound;
  std::vector<Clip> AudioSoundNoGravity;
  bool LoopNon = true;

  void DoingAll();
  void onTapped() override;
  void onCollisionEnter(const platform::Collision& collision) override;
  void touchedBy(const platform::SceneObject& other);

 protected:
  void onStart() override;
};
