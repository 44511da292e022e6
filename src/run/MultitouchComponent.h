#pragma once
// The tap relay on the player camera: for each new finger the UI did not catch it casts a ray
// through the touch against its own layers and sends the tap message to the object hit, so tappable
// props react to every new finger, not only to the first one.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

class MultitouchComponent : public platform::Behaviour {
 public:
  platform::LayerMask ShotInputLayer;
  int SaveTouch = 0;
  bool AccessToTouch = true;
  float ShotDistance = 0.0f;

 protected:
  void onCreate() override;
  void onFixedUpdate() override;
};
