#pragma once
// One step of a finger fed by the harness's --input file or by the autoplay player. It goes
// through the same path as a finger on a touch screen (Input::feed).

#include <glm/vec2.hpp>

#include "platform/input/Touch.h"

namespace platform {

struct ScriptedTouch {
  double time = 0.0;  // seconds of unscaled time since the start (scripts only; feed ignores it)
  int finger = 0;     // finger id as the game will see it
  TouchPhase phase = TouchPhase::Began;  // Began, Moved, Ended or Canceled
  glm::vec2 position{0.0f};              // pixels from the bottom-left of the screen
};

}  // namespace platform
