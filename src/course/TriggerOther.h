#pragma once
// Starts a roll of the camera about its flight axis in a reserve level when the camera arrives
// (while ThisRotation is set); it stays armed and rolls again on a later arrival.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class TriggerOther : public platform::Behaviour {
 public:
  bool ThisRotation = false;
  platform::Ref<platform::SceneObject> Cam;
  int Angle = 0;         // degrees to roll
  float AngleSpeed = 0;  // degrees per physics step

  void onTriggerEnter(platform::Collider& other) override;
  void arrive();
};
