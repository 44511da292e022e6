#include "platform/render/ShardBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace platform {

namespace {

// SplitMix64: tiny, fast and identical everywhere (std distributions are not).
class ShardRandom {
 public:
  explicit ShardRandom(uint64_t seed) : state_(seed) {}
  float unit() {  // [0, 1)
    return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24);
  }
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
  glm::vec3 direction() {
    for (;;) {
      const glm::vec3 v(range(-1, 1), range(-1, 1), range(-1, 1));
      const float l = glm::length(v);
      if (l > 0.1f && l <= 1.0f) return v / l;
    }
  }

 private:
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint64_t state_;
};

struct Cell {
  ConvexPolyhedron solid;
  float volume;
};

}  // namespace

float ShardSet::volume() const {
  float total = 0.0f;
  for (const ShardPiece& p : pieces) total += p.volume;
  return total;
}

ShardSet ShardBuilder::shatter(const ConvexPolyhedron& whole, int pieceCount, uint32_t seed) {
  ShardRandom random(0x5eed0000ull ^ seed);
  std::vector<Cell> cells{{whole, whole.volume()}};
  const int wanted = std::max(pieceCount, 1);
  while (static_cast<int>(cells.size()) < wanted) {
    // Split the largest piece so the shards come out of similar sizes.
    auto largest = std::max_element(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
      return a.volume < b.volume;
    });
    const glm::vec3 centre = largest->solid.centroid();
    const glm::vec3 extent = [&] {
      glm::vec3 lo(1e30f), hi(-1e30f);
      for (const glm::vec3& p : largest->solid.vertices()) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      return hi - lo;
    }();
    bool done = false;
    for (int attempt = 0; attempt < 32 && !done; ++attempt) {
      // Planes through a point near the centre; favour cuts across the longest extent so pieces
      // stay chunky rather than sliver-thin.
      glm::vec3 normal = random.direction() * (extent + glm::vec3(0.05f));
      normal = glm::normalize(normal);
      const glm::vec3 through =
          centre + random.direction() * (0.15f * glm::length(extent) * random.unit());
      auto parts = largest->solid.split(Plane{normal, glm::dot(normal, through)});
      if (!parts) continue;
      const float va = parts->first.volume(), vb = parts->second.volume();
      const float smaller = std::min(va, vb) / (va + vb);
      if (smaller < 0.25f && attempt < 28) continue;
      *largest = Cell{std::move(parts->first), va};
      cells.push_back(Cell{std::move(parts->second), vb});
      done = true;
    }
    if (!done) break;  // degenerate solid: keep what we have
  }

  ShardSet set;
  set.pieces.reserve(cells.size());
  for (const Cell& cell : cells) {
    ShardPiece piece;
    piece.centre = cell.solid.centroid();
    piece.mesh = cell.solid.toMesh(piece.centre);
    for (const glm::vec3& p : cell.solid.vertices()) piece.hull.push_back(p - piece.centre);
    piece.volume = cell.volume;
    set.pieces.push_back(std::move(piece));
  }
  return set;
}

ShardSet ShardBuilder::pyramid(float base, float height, int pieceCount, uint32_t seed) {
  return shatter(ConvexPolyhedron::pyramid(base, height, -height * 0.5f), pieceCount, seed);
}

ShardSet ShardBuilder::box(const glm::vec3& size, int pieceCount, uint32_t seed) {
  return shatter(ConvexPolyhedron::box(-size * 0.5f, size * 0.5f), pieceCount, seed);
}

}  // namespace platform
