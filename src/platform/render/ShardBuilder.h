#pragma once
// Pre-broken shard sets: a pyramid or a box cut into convex pieces that fit together exactly.
// The solid is split again and again by planes through its larger pieces, chosen by a seeded
// generator, so the same seed always gives the same pieces on every machine.

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/render/ConvexPolyhedron.h"
#include "platform/render/MeshData.h"

namespace platform {

struct ShardPiece {
  glm::vec3 centre{0.0f};       // centre of mass, in the whole solid's coordinates
  MeshData mesh;                // flat-shaded, relative to centre
  std::vector<glm::vec3> hull;  // distinct corners relative to centre (a physics convex hull)
  float volume = 0.0f;
};

struct ShardSet {
  std::vector<ShardPiece> pieces;
  float volume() const;
};

class ShardBuilder {
 public:
  // Cuts `whole` into `pieceCount` convex pieces (at least 1).
  static ShardSet shatter(const ConvexPolyhedron& whole, int pieceCount, uint32_t seed);
  // The solids of MeshBuilder::pyramid and MeshBuilder::box, same sizes and placement.
  static ShardSet pyramid(float base, float height, int pieceCount, uint32_t seed);
  static ShardSet box(const glm::vec3& size, int pieceCount, uint32_t seed);
};

}  // namespace platform
