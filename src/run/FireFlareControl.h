#pragma once
// A flare that flashes when its object is switched on: 0.1 s later its brightness drops by 0.74
// per frame, and when it is out the object switches itself off.

#include "platform/core/Behaviour.h"

class FireFlareControl : public platform::Behaviour {
 public:
  bool Pus = false;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  platform::Routine iStart();
};
