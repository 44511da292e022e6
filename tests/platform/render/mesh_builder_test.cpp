// Procedural meshes and shard sets: closed, outward-wound, convex pieces that fill the whole.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <map>
#include <string>
#include <tuple>

#include "platform/render/MeshBuilder.h"
#include "platform/render/ShardBuilder.h"

namespace platform {
namespace {

// Every edge, welded by position, is used exactly once in each direction: the surface is closed
// and consistently wound.
bool isClosed(const MeshData& mesh) {
  // Builders may repeat a position for several triangles, so edges are matched by place and not by
  // index. Coordinates are rounded to steps of 0.0001: 0.50001 and 0.5 both become 5000 and count
  // as one point.
  auto key = [](const glm::vec3& p) {
    return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
  };
  using Key = decltype(key(glm::vec3()));
  std::map<std::pair<Key, Key>, int> edges;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    for (int e = 0; e < 3; ++e) {
      const Key a = key(mesh.positions[mesh.indices[i + e]]);
      const Key b = key(mesh.positions[mesh.indices[i + (e + 1) % 3]]);
      // Stored, such an edge would be its own reverse, and two of them at one point would give a
      // count of 2 and fail the mesh.
      if (a == b) continue;  // degenerate edge of a collapsed triangle
      edges[{a, b}] += 1;
    }
  }
  // A hole leaves an edge without its reverse, and a flipped triangle uses a direction its
  // neighbour already has, so the count becomes 2. A tetrahedron passes with 12 directed edges in
  // 6 opposite pairs.
  for (const auto& [edge, count] : edges) {
    const auto reverse = edges.find({edge.second, edge.first});
    if (count != 1 || reverse == edges.end() || reverse->second != 1) return false;
  }
  // An empty or wholly collapsed mesh gets through the loop with nothing to compare, so it is
  // turned down here.
  return !edges.empty();
}

// No vertex lies outside the plane of any triangle.
bool isConvex(const MeshData& mesh) {
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const glm::vec3 a = mesh.positions[mesh.indices[i]];
    const glm::vec3 n = glm::cross(mesh.positions[mesh.indices[i + 1]] - a,
                                   mesh.positions[mesh.indices[i + 2]] - a);
    // A triangle without area has no facing, and normalizing its zero normal would divide by zero.
    if (glm::length(n) < 1e-9f) continue;
    for (const glm::vec3& p : mesh.positions) {
      // With a unit normal the dot product is a distance, so 1e-4 is slack in mesh units. Winding
      // matters too: on a solid wound inwards the far vertices lie in front of the plane and fail.
      if (glm::dot(glm::normalize(n), p - a) > 1e-4f) return false;
    }
  }
  return true;
}

// Normals point the way the triangles face.
bool normalsAgreeWithWinding(const MeshData& mesh) {
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const glm::vec3 a = mesh.positions[mesh.indices[i]];
    const glm::vec3 n = glm::cross(mesh.positions[mesh.indices[i + 1]] - a,
                                   mesh.positions[mesh.indices[i + 2]] - a);
    if (glm::length(n) < 1e-9f) continue;
    // Only the sign counts, so the normal needs no scaling. The triangle's first corner stands for
    // all three, and a zero or perpendicular normal fails as well.
    if (glm::dot(n, mesh.normals[mesh.indices[i]]) <= 0.0f) return false;
  }
  return true;
}

// The mesh is built inside the loop, not in the table, so a failure while building is reported
// under the case's name.
struct BuilderCase {
  std::string name;
  std::function<MeshData()> build;
  float volume;
  bool round;  // a polygon approximation of a curved solid: slightly under the exact volume
};

TEST(MeshBuilder, BuildersMakeClosedOutwardMeshesOfTheExpectedVolume) {
  const float pi = glm::pi<float>();
  // Volumes come from the exact formulas: the box is 2 * 3 * 4 = 24, the pyramid 2 * 2 * 3 / 3 =
  // 4. The bevelled slab loses 0.005 * 4 * 6.5 = 0.13 and keeps 3.87. The capsule is 2 high
  // including its caps, which leaves a cylinder of length 1 between two half spheres of radius
  // 0.5.
  const std::vector<BuilderCase> cases = {
      {"box",
       [] {
         return MeshBuilder::box({2, 3, 4});
       },
       24.0f, false},
      {"pyramid", [] { return MeshBuilder::pyramid(2, 3); }, 4.0f, false},
      {"slab",
       [] {
         return MeshBuilder::slab({4, 0.5f, 2}, 0.0f);
       },
       4.0f, false},
      // Each edge loses a prism of b * b / 2 times its length (corners overlap a little).
      {"bevelled slab",
       [] {
         return MeshBuilder::slab({4, 0.5f, 2}, 0.1f);
       },
       4.0f - 0.1f * 0.1f * 0.5f * 4 * (4 + 0.5f + 2), false},
      {"sphere", [] { return MeshBuilder::sphere(1, 32, 48); }, 4.0f / 3.0f * pi, true},
      {"cylinder", [] { return MeshBuilder::cylinder(1, 2, 64); }, 2 * pi, true},
      {"capsule", [] { return MeshBuilder::capsule(0.5f, 2, 48, 16); },
       pi * 0.25f * 1.0f + 4.0f / 3.0f * pi * 0.125f, true},
  };
  for (const BuilderCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshData mesh = c.build();
    EXPECT_TRUE(isClosed(mesh));
    EXPECT_TRUE(normalsAgreeWithWinding(mesh));
    EXPECT_TRUE(isConvex(mesh));
    // The flat tolerance still has to take in the overlapping bevel corners: 0.2 % of 3.87 is
    // about 0.008.
    EXPECT_NEAR(mesh.volume(), c.volume, c.volume * (c.round ? 0.02f : 0.002f));
    // Vertices on the curved surface leave the flat faces inside it, so more than the exact volume
    // means that some vertices lie too far out.
    if (c.round) {
      EXPECT_LE(mesh.volume(), c.volume);
    }
    // The middle of the bounds is tested, not the centre of mass: a pyramid of height 3 has its
    // centroid 0.75 below that middle.
    const glm::vec3 mid = (mesh.boundsMin() + mesh.boundsMax()) * 0.5f;
    EXPECT_NEAR(glm::length(mid), 0.0f, 1e-4f) << "centred on its bounds";
  }
}

TEST(MeshBuilder, ByNameKnowsEveryBuilderAndRejectsOthers) {
  for (const char* name : {"box", "pyramid", "slab", "sphere", "cylinder", "capsule"}) {
    EXPECT_TRUE(MeshBuilder::byName(name).has_value()) << name;
  }
  EXPECT_FALSE(MeshBuilder::byName("teapot").has_value());
}

// The whole is built separately from the shards, so its dimensions must be repeated exactly in
// both places of a table row.
struct ShardCase {
  std::string name;
  std::function<ShardSet(uint32_t)> build;
  MeshData whole;
  int pieces;
};

TEST(ShardBuilder, PiecesAreClosedConvexAndFillTheWholeExactly) {
  const std::vector<ShardCase> cases = {
      {"pyramid", [](uint32_t s) { return ShardBuilder::pyramid(2, 3, 12, s); },
       MeshBuilder::pyramid(2, 3), 12},
      {"box",
       [](uint32_t s) {
         return ShardBuilder::box({1, 2, 0.5f}, 9, s);
       },
       MeshBuilder::box({1, 2, 0.5f}), 9},
      {"one piece",
       [](uint32_t s) {
         return ShardBuilder::box({1, 1, 1}, 1, s);
       },
       MeshBuilder::box({1, 1, 1}), 1},
  };
  for (const ShardCase& c : cases) {
    for (uint32_t seed : {1u, 7u, 12345u}) {
      SCOPED_TRACE(c.name + " seed " + std::to_string(seed));
      const ShardSet set = c.build(seed);
      // The seed may change the cuts but not the number of pieces.
      ASSERT_EQ(static_cast<int>(set.pieces.size()), c.pieces);
      float total = 0.0f;
      glm::vec3 moment(0.0f);
      for (const ShardPiece& piece : set.pieces) {
        EXPECT_TRUE(isClosed(piece.mesh));
        EXPECT_TRUE(isConvex(piece.mesh));
        EXPECT_TRUE(normalsAgreeWithWinding(piece.mesh));
        EXPECT_GT(piece.volume, 0.0f);
        EXPECT_NEAR(piece.mesh.volume(), piece.volume, 1e-4f);
        // The mesh is around the piece's own centre of mass.
        EXPECT_NEAR(glm::length(piece.mesh.centroid()), 0.0f, 1e-4f);
        // Four points are the fewest that can enclose a volume.
        EXPECT_GE(piece.hull.size(), 4u);
        // Every piece lies inside the whole's bounds.
        for (const glm::vec3& p : piece.hull) {
          // Hull points are relative to the piece's centre, so adding the centre takes them back
          // into the space of the whole.
          EXPECT_TRUE(glm::all(glm::lessThanEqual(c.whole.boundsMin(), p + piece.centre + 1e-4f)));
          EXPECT_TRUE(glm::all(glm::lessThanEqual(p + piece.centre, c.whole.boundsMax() + 1e-4f)));
        }
        total += piece.volume;
        moment += piece.volume * piece.centre;
      }
      // Pieces inside the whole whose volumes add up to it cannot overlap or leave gaps.
      EXPECT_NEAR(total, c.whole.volume(), c.whole.volume() * 1e-4f);
      // The volume-weighted mean of the centres must be the whole's centroid. This catches a piece
      // reported at the wrong place, which the sum of volumes cannot show.
      EXPECT_NEAR(glm::length(moment / total - c.whole.centroid()), 0.0f, 1e-3f);
    }
  }
}

TEST(ShardBuilder, SameSeedSamePiecesOtherSeedOtherPieces) {
  const ShardSet a = ShardBuilder::pyramid(1, 1, 8, 42);
  const ShardSet b = ShardBuilder::pyramid(1, 1, 8, 42);
  const ShardSet c = ShardBuilder::pyramid(1, 1, 8, 43);
  ASSERT_EQ(a.pieces.size(), b.pieces.size());
  bool differs = false;
  for (size_t i = 0; i < a.pieces.size(); ++i) {
    // Compared exactly, without a tolerance: one seed must repeat the same floats.
    EXPECT_EQ(a.pieces[i].centre, b.pieces[i].centre);
    EXPECT_EQ(a.pieces[i].mesh.positions, b.pieces[i].mesh.positions);
    // One moved centre is enough, since another seed need not move every piece.
    differs = differs || a.pieces[i].centre != c.pieces[i].centre;
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace platform
