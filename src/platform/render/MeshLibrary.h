#pragma once
// Meshes by name, built on first use and kept (CPU data; works headless, so game code can give
// physics the same shard hulls the renderer draws). Names:
//   box, pyramid, slab, sphere, cylinder, capsule     MeshBuilder's shapes at their default sizes
//   shard/pyramid/SEED/COUNT/INDEX                    piece INDEX of the unit pyramid cut into
//   shard/box/SEED/COUNT/INDEX                        COUNT pieces (or of the unit box)
// The renderer draws the pieces of a set from one mesh of the whole set (shardSetMesh).
// A shard piece is centred on its own centre of mass; shardCentre() says where that centre sits
// in the whole solid, so pieces placed at their centres rebuild the whole.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/MeshData.h"
#include "platform/render/ShardBuilder.h"

namespace platform {

class MeshLibrary {
 public:
  // Whether a name is one of the forms above (for content checks).
  static bool isValidName(std::string_view name);
  // Mesh of that name; nullptr for an unknown name.
  std::shared_ptr<const MeshData> mesh(const std::string& name);
  // Where a shard piece's centre sits in its whole solid; nullopt if the name is not a piece.
  std::optional<glm::vec3> shardCentre(const std::string& name);
  // For a shard piece's name: the name of its set's merged mesh and the piece's index in it.
  static std::optional<std::pair<std::string, int>> shardSetOf(std::string_view pieceName);
  // Every piece of the set named "shard/pyramid/SEED/COUNT" (or box) in one mesh, the vertices
  // of piece k marked as part k; nullptr for another name.
  std::shared_ptr<const MeshData> shardSetMesh(const std::string& setName);
  // The whole shard set (pyramid or box) for a seed and count.
  const ShardSet& shardSet(bool pyramid, uint32_t seed, int count);

 private:
  struct ShardName {
    bool pyramid;
    uint32_t seed;
    int count;
    int index;
  };
  static std::optional<ShardName> parseShard(std::string_view name);

  std::map<std::string, std::shared_ptr<const MeshData>, std::less<>> meshes_;
  std::map<std::string, std::shared_ptr<const MeshData>, std::less<>> setMeshes_;
  std::map<std::tuple<bool, uint32_t, int>, std::unique_ptr<ShardSet>> shardSets_;
};

}  // namespace platform
