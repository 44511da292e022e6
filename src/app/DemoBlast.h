#pragma once
// Demo prop: when tapped, pushes every body within `radius` away from this object with the
// engine's explosion impulse and plays its particle burst.

#include "platform/core/Behaviour.h"

namespace app {

class DemoBlast : public platform::Behaviour {
 public:
  float force = 12;
  float radius = 6;
  float lift = 1;
  int blasts = 0;  // how many times it went off

  void onTapped() override;
};

}  // namespace app
