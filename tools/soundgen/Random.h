#pragma once

#include <cstdint>

namespace soundgen {

// Deterministic random numbers (xoshiro256** seeded through splitmix64). Written out here
// rather than taken from <random>, whose distributions differ between standard libraries:
// the same recipe must give the same bytes on every machine.
class Random {
 public:
  explicit Random(std::uint64_t seed);

  std::uint64_t next();
  // Uniform in [0, 1).
  double uniform();
  // Uniform in [low, high).
  double range(double low, double high);
  // Log-uniform in [low, high), for frequencies and other ratio-like values; both must be > 0.
  double logRange(double low, double high);
  // An independent generator for a sub-part (a layer, a grain), so adding a part to a recipe
  // leaves the randomness of the others unchanged.
  Random derive(std::uint64_t salt) const;

 private:
  std::uint64_t state_[4];
  std::uint64_t seed_;
};

}  // namespace soundgen
