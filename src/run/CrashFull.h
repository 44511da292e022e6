#pragma once
// A glass target (tag ShotPyramide): when shot it hides its body, puts a ready-made shard set in
// its place, sets off its own blast, halts the platform that carries it and, when it counts as a
// glass target, adds time to the run. On the object named "Listener" the same component is the
// lost-target listener: an unbroken glass target reaching its trigger volume is switched off.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

class BaseSystem;
class PlatformControl;
class ShotCentre;

class CrashFull : public platform::Behaviour {
 public:
  bool Is_pyramide = true;
  platform::Ref<platform::SceneObject> FullObject;
  platform::Ref<platform::MeshRenderer> ReflectionObject;
  platform::Ref<platform::SceneObject> Explosion;
  std::vector<platform::Ref<platform::SceneObject>> ShardSets;
  platform::Ref<PlatformControl> If_on_platform;
  platform::Ref<platform::Transform> CloneCentre;
  bool _i = true;  // the target can still break
  bool _s = true;  // the lost-target sound may play
  platform::Ref<BaseSystem> BaseComponent;
  platform::Ref<platform::Transform> ArrowT;

  // Breaks the target with the shard set after `shards_index`; `info_back` (the shooter, may be
  // null) gets the index used and, for a glass target, its run controller adds time.
  void CrashToShards(int shards_index, ShotCentre* info_back);
  platform::Routine SoundPlay();
  platform::Routine AdditionalPart();

  void onTriggerEnter(platform::Collider& other) override;
  void glassEntered(platform::SceneObject& other);

 protected:
  void onStart() override;
  void onUpdate() override;
};
