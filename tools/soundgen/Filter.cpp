/*
 * Filters one voice sample by sample: tune() turns a cutoff into coefficients, and process()
 * carries two state values from call to call, so samples must arrive in order.
 */
#include "Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Samples.h"

namespace soundgen {

Filter::Filter(const Params& params) : params_(params) {
  k_ = 1.0 / params_.q;
  tune(params_.cutoff);
}

void Filter::tune(double hz) {
  // The tangent grows without bound towards half the sample rate, so the cutoff stops short of it.
  hz = std::clamp(hz, 10.0, 0.45 * kSampleRate);
  const double g = std::tan(std::numbers::pi * hz / kSampleRate);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

double Filter::process(double x, double t) {
  if (params_.cutoffEnd > 0 && params_.glide > 0 && t <= params_.glide) {
    // Halfway from 400 to 1600 Hz gives 800 Hz.
    tune(params_.cutoff * std::pow(params_.cutoffEnd / params_.cutoff, t / params_.glide));
  }
  const double v3 = x - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  switch (params_.type) {
    case Type::Lowpass:
      return v2;
    case Type::Highpass:
      return x - k_ * v1 - v2;
    case Type::Bandpass:
      return k_ * v1;
  }
  return v2;
}

}  // namespace soundgen
