#pragma once
// A hint sprite in the course ("Arrow" or "Notify"): plays its clip of the same name, and when the
// camera (or the lost-target listener) reaches its trigger volume it stops, fades away and
// removes its object.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class UIinGame : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> AN;  // with a sprite renderer and an animation player

  void onTriggerEnter(platform::Collider& other) override;

 protected:
  void onStart() override;
  void onFixedUpdate() override;

 private:
  bool fading_ = false;
};
