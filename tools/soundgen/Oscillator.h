#pragma once

namespace soundgen {

// A band-limited oscillator. Saw, square and pulse use polyBLEP corrections so high notes do
// not fold back as audible aliasing; frequencies at or above Nyquist give silence.
class Oscillator {
 public:
  enum class Wave { Sine, Triangle, Square, Saw, Pulse };

  // `phase` in cycles (0..1); `pulseWidth` is used by Pulse only.
  Oscillator(Wave wave, double phase, double pulseWidth);

  // One sample at `hz`, then advances; `phaseOffset` (cycles) phase-modulates sine waves.
  double next(double hz, double phaseOffset = 0.0);

 private:
  Wave wave_;
  double phase_;
  double pulseWidth_;
};

}  // namespace soundgen
