#pragma once
// Destroys its object once it lags `Distance` behind the camera along z, checking every 2 seconds
// of game time.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class DestroyAll : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> Cam_Object;
  float Distance = 20;
  int Rest = 0;  // 1 while a check is pending

 protected:
  void onUpdate() override;

 private:
  platform::Routine check();
};
