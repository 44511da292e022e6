#pragma once
// Switches the UI picture on its object to grey-scale drawing (bound in the scene). Our UI images
// carry a grey-scale option of their own instead of a separate grey-scale material.

#include "platform/core/Behaviour.h"

class SpriteMaterialEdit : public platform::Behaviour {
 public:
  // With true the picture is drawn in grey; with false nothing changes.
  void Setup(bool useGrayscale);
};
