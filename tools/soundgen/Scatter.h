#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "Event.h"
#include "Random.h"

namespace soundgen {

// Many short copies of one voice at random moments with random pitch, decay, loudness and
// filter cutoff: the tinkles of breaking glass, the debris of a blast, crackle.
class Scatter {
 public:
  using Range = std::pair<double, double>;

  struct Params {
    double start = 0.0;
    int count = 1;
    double spread = 0.0;          // seconds over which the grains fall
    double cluster = 1.0;         // > 1 crowds the grains towards the start
    std::optional<Range> freq;    // Hz, log-uniform (tones)
    std::optional<Range> decay;   // envelope decay, seconds
    std::optional<Range> gain;    // factor on the voice's gain
    std::optional<Range> cutoff;  // Hz, log-uniform, for the voice's first filter
    Voice::Params voice;
  };

  explicit Scatter(const Params& params);

  // The grains; `salt` keeps their random streams apart from those of other layers.
  std::vector<Event> events(Random random, std::uint64_t salt) const;

 private:
  Params params_;
};

}  // namespace soundgen
