#pragma once
// The fade state the screen covers share: an alpha approaching a target by a fixed share of the
// gap each frame, ending within 0.01 of it and then running a stored callback once.

#include <functional>

class CoverFade {
 public:
  float process = 0;        // the cover's current alpha
  float targetProcess = 0;  // the alpha being approached
  bool active = false;      // a fade is running

  // Starts (or redirects) a fade; the callback replaces any pending one. Always enters fading,
  // even when the target equals the current alpha, so the callback runs on the next step.
  void start(float target, std::function<void()> done);
  // Sets the alpha at once and stops any fade (its callback is dropped).
  void reset(float alpha);
  // One frame's step at `rate` (clamped to 0..1). Returns false when idle (nothing to apply).
  // The callback is taken out of its slot before it runs, so a callback that starts a new fade
  // with a callback of its own keeps that new callback.
  bool step(float rate);

 private:
  std::function<void()> doneAction_;
};
