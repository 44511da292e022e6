/*
 * Expands one seed into four state words with splitmix; uniform(), range() and logRange() all
 * scale what next() draws from them.
 */
#include "Random.h"

#include <cmath>

namespace soundgen {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
  x += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = x;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

Random::Random(std::uint64_t seed) : seed_(seed) {
  std::uint64_t x = seed;
  for (auto& s : state_) s = splitmix(x);
}

std::uint64_t Random::next() {
  const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

double Random::uniform() {
  // The top 53 bits fill a double's precision, so the largest result is 1 - 2^-53.
  return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

double Random::range(double low, double high) {
  return low + (high - low) * uniform();
}

double Random::logRange(double low, double high) {
  // Between 100 and 10000, a uniform() of 0.5 gives 1000.
  return low * std::exp(std::log(high / low) * uniform());
}

Random Random::derive(std::uint64_t salt) const {
  // Starts from the seed, not the state, so numbers already drawn do not matter.
  std::uint64_t x = seed_ ^ (salt * 0xD1B54A32D192ED03ull);
  return Random(splitmix(x));
}

}  // namespace soundgen
