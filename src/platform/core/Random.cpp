/*
 * Produces numbers from one 64-bit state that each draw advances, so results depend on the seed
 * and the order of calls.
 */
#include "platform/core/Random.h"

namespace platform {

void Random::setSeed(std::uint64_t seed) {
  state_ = seed;
  next();
}

std::uint64_t Random::next() {
  // splitmix64: small, fast, well distributed.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float Random::value() {
  // 24 random bits over 2^24 - 1 so both ends are reachable.
  return static_cast<float>(next() >> 40) / 16777215.0f;
}

float Random::range(float min, float max) {
  return min + (max - min) * value();
}

int Random::range(int min, int maxExclusive) {
  // Returns without drawing, so the state does not advance, and span below cannot be zero.
  if (maxExclusive <= min) return min;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return min + static_cast<int>(next() % span);
}

}  // namespace platform
