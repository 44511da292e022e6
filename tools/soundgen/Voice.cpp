/*
 * Renders one voice to samples by summing oscillators or drawing noise, then applying filters,
 * saturation, envelope and gain in that order. The constructor only stores the settings and a
 * random stream; render() builds its oscillators, filters and noise source anew on each call. The
 * envelope sets the length, and frequencyAt() supplies the pitch for each tone sample.
 */
#include "Voice.h"

#include <cmath>
#include <numbers>

namespace soundgen {

namespace {
// Natural log of 1000, since a fall of 60 dB divides an amplitude by 1000.
constexpr double kLn1000 = 6.907755278982137;

// Per-sample factor of an exponential fall of 60 dB in `t60` seconds.
double perSampleFall(double t60) {
  return std::exp(-kLn1000 / (t60 * kSampleRate));
}
}  // namespace

Voice::Voice(const Params& params, Random random) : params_(params), random_(random) {}

double Voice::length() const {
  return Envelope(params_.envelope, params_.duration).length();
}

double Voice::frequencyAt(double t) const {
  double f = params_.freq;
  if (params_.freqEnd > 0 && params_.glide > 0) {
    if (params_.glideShape == GlideShape::Pitch) {
      f *= std::pow(params_.freqEnd / params_.freq, std::min(t / params_.glide, 1.0));
    } else {
      // Falling from 150 to 50 Hz, the gap of 100 Hz has shrunk to 0.1 Hz at t = glide, giving
      // 50.1 Hz.
      f = params_.freqEnd +
          (params_.freq - params_.freqEnd) * std::exp(-kLn1000 * t / params_.glide);
    }
  }
  if (params_.vibratoDepth > 0) {
    f *= std::pow(2.0, params_.vibratoDepth / 12.0 *
                           std::sin(2.0 * std::numbers::pi * params_.vibratoRate * t));
  }
  return f;
}

Samples Voice::render(std::size_t maxSamples) const {
  const double seconds = length();
  std::size_t count = maxSamples;
  // A negative length means the voice never ends, so maxSamples alone bounds it.
  if (seconds >= 0) count = std::min(count, static_cast<std::size_t>(seconds * kSampleRate) + 1);
  Samples out(count, 0.0);

  Random random = random_;
  const Envelope envelope(params_.envelope, params_.duration);
  std::vector<Filter> filters(params_.filters.begin(), params_.filters.end());
  NoiseSource noise(params_.color, random.derive(1));

  // Oscillators and their frequency ratios and gains: the partials, or a unison spread.
  std::vector<Oscillator> oscillators;
  std::vector<double> ratios, gains, falls;
  if (!params_.partials.empty()) {
    for (const auto& p : params_.partials) {
      oscillators.emplace_back(Oscillator::Wave::Sine, 0.0, 0.5);
      ratios.push_back(p.ratio);
      gains.push_back(p.gain);
      falls.push_back(p.decay > 0 ? perSampleFall(p.decay) : 1.0);
    }
  } else {
    const int n = params_.unison;
    for (int i = 0; i < n; ++i) {
      // Three oscillators with detune 10 get -10, 0 and 10 cents; a lone one skips the division by
      // n - 1 = 0.
      const double cents = n == 1 ? 0.0 : params_.detune * (2.0 * i / (n - 1) - 1.0);
      // A single oscillator starts at phase 0 so attacks are clean; a unison starts spread.
      oscillators.emplace_back(params_.wave, n == 1 ? 0.0 : random.uniform(), params_.pulseWidth);
      ratios.push_back(std::pow(2.0, cents / 1200.0));
      // Oscillators at unrelated phases add in power, so 1/sqrt(n) keeps the loudness about level
      // as n grows.
      gains.push_back(1.0 / std::sqrt(static_cast<double>(n)));
      falls.push_back(1.0);
    }
  }
  Oscillator modulator(Oscillator::Wave::Sine, 0.0, 0.5);
  const double fmFall =
      params_.fm && params_.fm->decay > 0 ? perSampleFall(params_.fm->decay) : 1.0;
  double fmIndex = params_.fm ? params_.fm->index : 0.0;
  const double driveNorm = params_.drive > 0 ? std::tanh(params_.drive) : 1.0;

  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double s = 0.0;
    if (params_.kind == Kind::Noise) {
      s = noise.next();
    } else {
      const double f = frequencyAt(t);
      double offset = 0.0;
      if (params_.fm) {
        // The index is in radians; dividing by 2 pi turns it into a fraction of a cycle.
        offset = fmIndex * modulator.next(f * params_.fm->ratio) / (2.0 * std::numbers::pi);
        fmIndex *= fmFall;
      }
      for (std::size_t k = 0; k < oscillators.size(); ++k) {
        s += gains[k] * oscillators[k].next(f * ratios[k], offset);
        gains[k] *= falls[k];
      }
    }
    for (auto& filter : filters) s = filter.process(s, t);
    // Dividing by tanh(drive) maps an input of 1 back to 1. The envelope comes afterwards, so a
    // fade does not change the amount of distortion.
    if (params_.drive > 0) s = std::tanh(params_.drive * s) / driveNorm;
    out[i] = s * envelope.level(t) * params_.gain;
  }
  return out;
}

}  // namespace soundgen
