#pragma once
// Turns its object about its own y axis (degrees per second): the demo scene's sign of life.

#include "platform/core/Behaviour.h"

namespace app {

class DemoSpin : public platform::Behaviour {
 public:
  float degreesPerSecond = 45;
  int turns = 0;  // whole turns so far

 protected:
  void onUpdate() override;

 private:
  float angle_ = 0;
};

}  // namespace app
