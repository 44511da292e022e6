#pragma once
// A trigger volume at a seam of the course, child of a module: when the camera arrives it may
// destroy the module it belongs to, destroy the next module, or switch the next one on.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class ModuleActions : public platform::Behaviour {
 public:
  bool DestroyLast = false;
  bool ActivateNext = false;
  bool DestroyNext = false;
  platform::Ref<platform::SceneObject> NextModule;

  void onTriggerEnter(platform::Collider& other) override;
};
