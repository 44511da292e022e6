#pragma once
// Keeps the touches a run's frames saw (the autoplay player's taps, an --input file's steps, the
// mouse) and writes them as an --input file (docs/input-format.md). Played back by --input, the
// file gives every frame the same touches at the same running time, so one recorded run can be
// replayed by another build of the game.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/input/Touch.h"

namespace app {

class HarnessInputRecorder {
 public:
  // A frame's touches, sampled at `time` (the running time the frame read its input at).
  // Stationary fingers add nothing: a finger stays down between its steps.
  void sample(double time, const std::vector<platform::Touch>& touches);

  // The steps so far, in the --input format.
  const nlohmann::json& steps() const { return steps_; }
  // Writes the file; false when it cannot be written.
  bool save(const std::string& file) const;

 private:
  nlohmann::json steps_ = nlohmann::json::array();
};

}  // namespace app
