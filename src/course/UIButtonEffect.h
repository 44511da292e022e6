#pragma once
// Tints a UI graphic towards `targetColor` while it is pressed and back when released, by a fixed
// share per frame; the graphic's alpha is left alone.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"

class UIButtonEffect : public platform::Behaviour {
 public:
  platform::Ref<platform::Graphic> targetUI;
  platform::Color targetColor{0.7f, 0.7f, 0.7f, 1};
  float animationSpeed = 0.3f;

  void TouchDown();
  void TouchUp();
  float blend() const { return currentState_; }

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  platform::Color currentColor_{1, 1, 1, 1};
  float currentState_ = 0, targetState_ = 0;
  bool active_ = false;
};
