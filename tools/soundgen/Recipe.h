#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Event.h"
#include "Reverb.h"
#include "Scatter.h"
#include "Sequencer.h"

namespace soundgen {

// A parsed sound recipe: what to play (single voices, scattered grains, a song) over how long,
// whether it loops, how loud its peak is, and the room of its echo variant.
struct Recipe {
  std::string name;  // the output is <name>.wav and <name>_echo.wav
  std::string file;  // where the recipe came from, for messages
  std::uint64_t seed = 0;
  double length = 0.0;  // seconds; for a loop, exactly one period
  bool loop = false;
  double peakDb = -1.0;  // both variants are normalised to this peak (dBFS)
  Reverb::Params echo;
  std::vector<Event> voices;
  std::vector<Scatter::Params> scatters;
  std::optional<Sequencer::Params> music;
};

}  // namespace soundgen
