/*
 * Produces one waveform sample per call from a phase kept in cycles. The constructor folds the
 * start phase into 0..1; next() shapes a sample from it, then advances it by hz / kSampleRate, so
 * the pitch may change between calls without a jump in phase.
 */
#include "Oscillator.h"

#include <cmath>
#include <numbers>

#include "Samples.h"

namespace soundgen {

namespace {
// Removes the step discontinuity of a naive waveform at phase t (cycles), dt = cycles/sample.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

Oscillator::Oscillator(Wave wave, double phase, double pulseWidth)
    : wave_(wave), phase_(phase - std::floor(phase)), pulseWidth_(pulseWidth) {}

double Oscillator::next(double hz, double phaseOffset) {
  const double dt = hz / kSampleRate;
  double value = 0.0;
  // Outside this range the sample stays 0, yet the phase below still moves on.
  if (dt > 0.0 && dt < 0.5) {
    const double t = phase_;
    switch (wave_) {
      case Wave::Sine:
        value = std::sin(2.0 * std::numbers::pi * (t + phaseOffset));
        break;
      case Wave::Triangle:
        value = 1.0 - 4.0 * std::abs(t - 0.5);
        break;
      case Wave::Saw:
        value = 2.0 * t - 1.0 - polyBlep(t, dt);
        break;
      case Wave::Square:
      case Wave::Pulse: {
        const double width = wave_ == Wave::Square ? 0.5 : pulseWidth_;
        // Phase measured from the falling edge: with width 0.25, t = 0.25 gives 0 and t = 0.2
        // gives 0.95.
        double shifted = t + 1.0 - width;
        shifted -= std::floor(shifted);
        value = (t < width ? 1.0 : -1.0) + polyBlep(t, dt) - polyBlep(shifted, dt);
        break;
      }
    }
  }
  phase_ += dt;
  phase_ -= std::floor(phase_);
  return value;
}

}  // namespace soundgen
