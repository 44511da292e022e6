/*
 * Computes a voice's level from its time alone: level() follows shape() until the gate closes,
 * then fades from the level reached there.
 */
#include "Envelope.h"

#include <cmath>

namespace soundgen {

namespace {
// exp(-ln(1000) t / t60): the factor by which a level falls in t seconds.
double fall(double t, double t60) {
  return std::exp(-6.907755278982137 * t / t60);
}
// Falls are straight lines in dB, so 80 dB takes 4/3 of the 60 dB time.
constexpr double kTo80dB = 80.0 / 60.0;
}  // namespace

Envelope::Envelope(const Params& params, double gate) : params_(params), gate_(gate) {}

double Envelope::shape(double t) const {
  if (t < 0) return 0;
  if (t < params_.attack) return t / params_.attack;
  t -= params_.attack;
  if (t < params_.hold) return 1;
  t -= params_.hold;
  if (params_.decay <= 0) return params_.sustain;
  return params_.sustain + (1 - params_.sustain) * fall(t, params_.decay);
}

double Envelope::level(double t) const {
  if (gate_ <= 0 || t < gate_) return shape(t);
  // A gate closing halfway up the attack releases from 0.5, not from full level, so there is no
  // jump.
  return shape(gate_) * fall(t - gate_, params_.release);
}

double Envelope::length() const {
  if (gate_ > 0) return gate_ + params_.release * kTo80dB;
  if (params_.sustain <= 0 && params_.decay > 0)
    return params_.attack + params_.hold + params_.decay * kTo80dB;
  if (params_.sustain <= 0) return params_.attack + params_.hold;
  return -1;
}

}  // namespace soundgen
