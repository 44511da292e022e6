#include "Reverb.h"

#include <cmath>
#include <cstddef>

#include "Filter.h"

namespace soundgen {

namespace {
// Delays (samples at 44.1 kHz) chosen mutually prime so the combs' echoes do not line up.
constexpr int kCombDelays[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassDelays[] = {556, 441, 341, 225};
constexpr double kAllpassGain = 0.5;
// Early reflections: (milliseconds, gain), alternating in sign like real wall bounces.
constexpr double kReflections[][2] = {{4.3, 0.62},  {9.7, -0.51},  {14.1, 0.45}, {19.9, -0.38},
                                      {27.3, 0.31}, {33.8, -0.26}, {41.2, 0.2},  {49.9, -0.15}};

std::size_t scaled(double samples, double size) {
  const auto n = static_cast<std::size_t>(std::lround(samples * size));
  return n < 1 ? 1 : n;
}
}  // namespace

Reverb::Reverb(const Params& params) : params_(params) {}

double Reverb::tail() const {
  return params_.predelay + 0.06 * params_.size + params_.decay * 80.0 / 60.0;
}

Samples Reverb::process(const Samples& input) const {
  const std::size_t n = input.size();
  Samples late(n, 0.0);

  // Late tail: parallel damped combs whose loop gain gives the asked decay time. Each comb's
  // input is scaled so its steady level does not depend on the decay time.
  const std::size_t predelay = static_cast<std::size_t>(params_.predelay * kSampleRate);
  for (int delay : kCombDelays) {
    const std::size_t d = scaled(delay, params_.size);
    const double feedback = std::pow(10.0, -3.0 * d / (params_.decay * kSampleRate));
    const double inGain = std::sqrt(1.0 - feedback * feedback) / 4.0;
    std::vector<double> line(d, 0.0);
    std::size_t pos = 0;
    double lowpassed = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      const double x = i >= predelay ? input[i - predelay] : 0.0;
      const double y = line[pos];
      lowpassed = y * (1.0 - params_.damping) + lowpassed * params_.damping;
      line[pos] = x * inGain + lowpassed * feedback;
      pos = pos + 1 == d ? 0 : pos + 1;
      late[i] += y;
    }
  }
  // Diffusion: series all-passes smear the comb echoes into a dense wash.
  for (int delay : kAllpassDelays) {
    const std::size_t d = scaled(delay, params_.size);
    std::vector<double> line(d, 0.0);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double buffered = line[pos];
      const double x = late[i];
      line[pos] = x + buffered * kAllpassGain;
      late[i] = buffered - x * kAllpassGain;
      pos = pos + 1 == d ? 0 : pos + 1;
    }
  }

  Samples out(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) out[i] = params_.dry * input[i] + params_.wet * late[i];
  for (const auto& r : kReflections) {
    const std::size_t d = scaled(r[0] * 0.001 * kSampleRate, params_.size);
    const double g = r[1] * params_.reflections;
    for (std::size_t i = d; i < n; ++i) out[i] += g * input[i - d];
  }

  Filter::Params dark;
  dark.type = Filter::Type::Lowpass;
  dark.cutoff = params_.tone;
  Filter filter(dark);
  for (auto& s : out) s = filter.process(s, 0.0);
  return out;
}

}  // namespace soundgen
