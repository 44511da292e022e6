#pragma once
// Seeded random numbers, the same sequence on every machine for a given seed (our own generator
// and mapping, so the standard library's distributions cannot change results).

#include <cstdint>

namespace platform {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
  void setSeed(std::uint64_t seed);

  // Uniform in the closed range [min, max].
  float range(float min, float max);
  // Uniform integer in [min, maxExclusive); min when the range is empty.
  int range(int min, int maxExclusive);
  // Uniform in [0, 1].
  float value();

 private:
  std::uint64_t next();
  std::uint64_t state_ = 0;
};

}  // namespace platform
