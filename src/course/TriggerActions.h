#pragma once
// One-shot scripted events when the camera (or the lost-target listener) reaches a trigger
// volume: flip a body between kinematic and dynamic, recentre the course back along z, push and
// spin a body, play a clip or a sound on it, start a camera roll. It can also move an object a
// set time after the level starts. Each event runs at most once.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class TriggerActions : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> MainObject;
  bool changeIsKinematic = false;
  bool useForce = false;
  bool NoRandom = false;
  glm::vec3 forceVelocity{0, 0, 0};
  glm::vec3 forceTorque{0, 0, 0};
  glm::vec3 forceRelativeTorque{0, 0, 0};
  bool new_pos = false;
  float timeAStart = 0;
  glm::vec3 newPosition{0, 0, 0};
  bool Use_anim = false;
  std::string AnimationOnObject;  // the clip's name, played on MainObject's animation player
  bool Use_audio = false;
  bool Use_rf = false;
  int Distance = 0;
  platform::Ref<platform::SceneObject> ParentOfCamera, Pyramides, Modules;
  bool Use_sCR = false;
  float speedCamRot = 0;

  void onTriggerEnter(platform::Collider& other) override;

 protected:
  void onStart() override;

 private:
  platform::Routine moveLater();
  void recentre();
  void push();
};
