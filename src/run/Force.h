#pragma once
// A prop released into physics by a tap (or, with BlocCollision, by contact with a "Badly"
// object): it stops its animations, turns dynamic and gets its set velocities, optionally sets
// off a blast. It can spin every frame until released, and fly off (or blow up) once the camera
// passes a z mark.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/AudioClipResources.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class Force : public platform::Behaviour {
 public:
  using Clip = std::shared_ptr<const platform::AudioClip>;

  bool BlocCollision = false;
  platform::Ref<platform::SceneObject> ConParent;
  bool ForceAdd = false;
  glm::vec3 ForceVel{0, 0, 0};
  glm::vec3 ForceRot{0, 0, 0};
  bool ExplosionAdd = false;
  platform::Ref<platform::SceneObject> Explosion;
  bool FxAdd = false;
  platform::Ref<platform::SceneObject> Fx;
  bool RotationAdd = false;
  glm::vec3 RotationSpeed{0, 0, 0};  // degrees per frame
  std::vector<Clip> AudioList;
  int OncePlay = 0;
  bool TakeAdd = false;
  glm::vec3 TakeVel{0, 0, 0};
  glm::vec3 TakeRot{0, 0, 0};
  float TakeEndPosition = 0;
  platform::Ref<platform::SceneObject> Cam;
  bool end = false;

  void DoingAll();

  void onTapped() override;
  void onTriggerEnter(platform::Collider& other) override;
  void onCollisionEnter(const platform::Collision& collision) override;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void contact(const platform::SceneObject& other);
  void playFromList(int index);
};
