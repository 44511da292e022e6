#pragma once
// A reserve pick-up: on its first frame (when course streaming first switches its object on) it
// adds ThisAdd to the reserve of the SystemKilling on Cam_Object.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class AddReserved : public platform::Behaviour {
 public:
  int ThisAdd = 0;
  platform::Ref<platform::SceneObject> Cam_Object;

 protected:
  void onStart() override;
};
