#pragma once

#include <cstdint>

#include "Voice.h"

namespace soundgen {

// One voice placed in a recipe's timeline. `salt` picks the voice's own random stream, so the
// same recipe always gives the same sound. A drone (loops only) plays through the whole loop
// and is joined to itself with a crossfade.
struct Event {
  double start = 0.0;
  Voice::Params voice;
  std::uint64_t salt = 0;
  bool drone = false;
};

}  // namespace soundgen
