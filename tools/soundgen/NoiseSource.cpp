#include "NoiseSource.h"

namespace soundgen {

NoiseSource::NoiseSource(Color color, Random random) : color_(color), random_(random) {}

double NoiseSource::next() {
  const double white = random_.range(-1.0, 1.0);
  switch (color_) {
    case Color::White:
      return white;
    case Color::Pink:
      // Three leaky integrators spread over the band approximate a 1/f spectrum.
      b0_ = 0.99765 * b0_ + white * 0.0990460;
      b1_ = 0.96300 * b1_ + white * 0.2965164;
      b2_ = 0.57000 * b2_ + white * 1.0526913;
      return (b0_ + b1_ + b2_ + white * 0.1848) * 0.25;
    case Color::Brown:
      b0_ = (b0_ + 0.02 * white) / 1.02;
      return b0_ * 3.5;
  }
  return white;
}

}  // namespace soundgen
