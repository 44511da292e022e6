/*
 * Turns one voice template into a list of separate events, each with its own start, varied
 * settings and salt.
 */
#include "Scatter.h"

#include <cmath>

namespace soundgen {

Scatter::Scatter(const Params& params) : params_(params) {}

std::vector<Event> Scatter::events(Random random, std::uint64_t salt) const {
  std::vector<Event> grains;
  grains.reserve(params_.count);
  for (int i = 0; i < params_.count; ++i) {
    Event grain;
    grain.voice = params_.voice;
    // An exponent above 1 pulls draws towards 0: with cluster 2, a draw of 0.5 lands at a quarter
    // of the spread.
    grain.start = params_.start + params_.spread * std::pow(random.uniform(), params_.cluster);
    if (params_.freq) grain.voice.freq = random.logRange(params_.freq->first, params_.freq->second);
    if (params_.decay)
      grain.voice.envelope.decay = random.range(params_.decay->first, params_.decay->second);
    if (params_.gain) grain.voice.gain *= random.range(params_.gain->first, params_.gain->second);
    if (params_.cutoff && !grain.voice.filters.empty()) {
      grain.voice.filters.front().cutoff =
          random.logRange(params_.cutoff->first, params_.cutoff->second);
    }
    // Grains of neighbouring salts stay distinct while count is at most 100003.
    grain.salt = salt * 100003u + static_cast<std::uint64_t>(i);
    grains.push_back(grain);
  }
  return grains;
}

}  // namespace soundgen
