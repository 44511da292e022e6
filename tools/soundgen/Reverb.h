#pragma once

#include "Samples.h"

namespace soundgen {

// The "echo" of a sound: the same sound in an enclosed room. A few discrete early reflections
// off near walls, then a dense late tail from a bank of damped feedback combs followed by
// all-pass diffusers, and a gentle low-pass over everything, since a room swallows the top end.
class Reverb {
 public:
  struct Params {
    double decay = 1.4;        // seconds for the tail to fall 60 dB
    double size = 1.0;         // scales every delay: bigger rooms, later reflections
    double damping = 0.35;     // 0..0.95: how much faster high frequencies die in the tail
    double predelay = 0.012;   // seconds before the tail starts
    double dry = 1.0;          // level of the direct sound
    double reflections = 0.5;  // level of the early reflections
    double wet = 0.45;         // level of the tail
    double tone = 6500.0;      // Hz, low-pass over the result
  };

  explicit Reverb(const Params& params);

  // Seconds after the input ends until the tail has died away (below -80 dB).
  double tail() const;
  // The room's response to `input`, as many samples as the input (pad it for the tail).
  Samples process(const Samples& input) const;

 private:
  Params params_;
};

}  // namespace soundgen
