#pragma once

#include "Random.h"

namespace soundgen {

// White, pink (-3 dB/octave) or brown (-6 dB/octave) noise, roughly within -1 .. 1.
class NoiseSource {
 public:
  enum class Color { White, Pink, Brown };

  NoiseSource(Color color, Random random);
  double next();

 private:
  Color color_;
  Random random_;
  double b0_ = 0, b1_ = 0, b2_ = 0;
};

}  // namespace soundgen
