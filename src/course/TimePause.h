#pragma once
// Switches an object on a set number of seconds (game time) after the level starts.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class TimePause : public platform::Behaviour {
 public:
  float TimeActive = 0;
  platform::Ref<platform::SceneObject> ObjectActive;

 protected:
  void onStart() override;

 private:
  platform::Routine activateLater();
};
