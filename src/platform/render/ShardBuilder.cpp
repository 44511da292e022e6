/*
 * Breaks a convex solid into pieces by repeatedly cutting the one with the largest volume in two
 * until enough exist. Each cut is tried with random planes until the halves are balanced enough.
 * The finished cells are then moved to their own centres and turned into meshes and hull points.
 */
#include "platform/render/ShardBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/render/EffectRandom.h"

namespace platform {

namespace {

// Keeps the volume beside the solid so that finding the largest piece does not recompute it in
// each round.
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
  // Each random draw below moves this sequence on, so adding, removing or reordering draws changes
  // the pieces for every seed.
  EffectRandom random(0x5eed0000ull ^ seed);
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
      // Volumes 2 and 6 give 0.25 and pass; 1 and 7 give 0.125 and are retried. The last four of
      // the 32 attempts take any valid cut, so an awkward shape still gets split.
      if (smaller < 0.25f && attempt < 28) continue;
      *largest = Cell{std::move(parts->first), va};
      // Growing the vector can invalidate `largest`, so the first half is stored through it before
      // this call.
      cells.push_back(Cell{std::move(parts->second), vb});
      done = true;
    }
    // The result can then hold fewer pieces than were asked for.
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
  // The box is centred on the origin: a size of (2, 4, 6) spans (-1, -2, -3) to (1, 2, 3).
  return shatter(ConvexPolyhedron::box(-size * 0.5f, size * 0.5f), pieceCount, seed);
}

}  // namespace platform
