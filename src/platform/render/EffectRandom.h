#pragma once
// A tiny seeded generator (SplitMix64) for effects and shard cuts: identical results on every
// machine and standard library (std distributions are not), cheap enough per particle.

#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace platform {

class EffectRandom {
 public:
  explicit EffectRandom(uint64_t seed = 1) : state_(seed) {}

  float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
  // Uniform direction on the unit sphere.
  glm::vec3 direction() {
    for (;;) {
      const glm::vec3 v(range(-1, 1), range(-1, 1), range(-1, 1));
      const float l2 = glm::dot(v, v);
      if (l2 > 0.01f && l2 <= 1.0f) return v / std::sqrt(l2);
    }
  }

  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  uint64_t state_;
};

}  // namespace platform
