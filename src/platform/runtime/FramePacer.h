#pragma once
// Paces a program's own frame loop to the engine's target frame rate: waits out what is left of
// the frame and tells the real seconds since the previous one. (A host that calls frames itself,
// such as a browser's animation frame, paces them and needs none.)

#include <chrono>

namespace platform {

class FramePacer {
 public:
  // Real seconds since the previous call (or since construction), at least 1 / targetFrameRate
  // when that is above 0.
  double next(int targetFrameRate);

 private:
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace platform
