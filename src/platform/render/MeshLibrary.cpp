/*
 * A name is looked up in a cache first and otherwise parsed and built, so repeated requests share
 * one mesh. Shard names go through parseShard to a set cached by shape, seed and count, so cutting
 * a solid is done once for its pieces, their centres and the merged mesh. Nothing is dropped from
 * the caches while the library lives.
 */
#include "platform/render/MeshLibrary.h"

#include <charconv>
#include <tuple>
#include <vector>

#include "platform/render/MeshBuilder.h"

namespace platform {

namespace {

constexpr int kMaxShardPieces = 256;

// Empty parts are kept, so a doubled or trailing slash changes the count and the name is refused:
// "a//b" gives three parts. The views point into the given text, which must outlive them.
std::vector<std::string_view> splitSlashes(std::string_view s) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t slash = s.find('/', start);
    parts.push_back(s.substr(start, slash == std::string_view::npos ? slash : slash - start));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

template <class T>
bool parseNumber(std::string_view s, T& out) {
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole text must be used up, so "12x" fails, as do an empty part and a number too large for
  // the type.
  return error == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::optional<MeshLibrary::ShardName> MeshLibrary::parseShard(std::string_view name) {
  const std::vector<std::string_view> parts = splitSlashes(name);
  if (parts.size() != 5 || parts[0] != "shard") return std::nullopt;
  if (parts[1] != "pyramid" && parts[1] != "box") return std::nullopt;
  ShardName s{parts[1] == "pyramid", 0, 0, 0};
  if (!parseNumber(parts[2], s.seed) || !parseNumber(parts[3], s.count) ||
      !parseNumber(parts[4], s.index)) {
    return std::nullopt;
  }
  // The upper limit keeps a name from asking for a huge cut. Indices count from 0, so with 12
  // pieces the last is 11.
  if (s.count < 1 || s.count > kMaxShardPieces || s.index < 0 || s.index >= s.count) {
    return std::nullopt;
  }
  return s;
}

std::optional<std::pair<std::string, int>> MeshLibrary::shardSetOf(std::string_view pieceName) {
  const auto piece = parseShard(pieceName);
  if (!piece) return std::nullopt;
  // A name that parsed has five parts, so a slash is found: "shard/box/7/12/3" gives
  // "shard/box/7/12" and 3.
  const size_t last = pieceName.rfind('/');
  return std::make_pair(std::string(pieceName.substr(0, last)), piece->index);
}

// Checks the form and builds nothing. mesh() can still return null for an accepted name if the set
// holds fewer pieces than its count.
bool MeshLibrary::isValidName(std::string_view name) {
  for (std::string_view builder : {"box", "pyramid", "slab", "sphere", "cylinder", "capsule"}) {
    if (name == builder) return true;
  }
  return parseShard(name).has_value();
}

// The reference stays good as more sets are added, since each lives in its own allocation. The
// count is not checked here, unlike in a parsed name.
const ShardSet& MeshLibrary::shardSet(bool pyramid, uint32_t seed, int count) {
  auto key = std::make_tuple(pyramid, seed, count);
  auto it = shardSets_.find(key);
  if (it == shardSets_.end()) {
    auto set =
        std::make_unique<ShardSet>(pyramid ? ShardBuilder::pyramid(1.0f, 1.0f, count, seed)
                                           : ShardBuilder::box(glm::vec3(1.0f), count, seed));
    it = shardSets_.emplace(key, std::move(set)).first;
  }
  return *it->second;
}

std::shared_ptr<const MeshData> MeshLibrary::mesh(const std::string& name) {
  auto it = meshes_.find(name);
  if (it != meshes_.end()) return it->second;
  std::shared_ptr<const MeshData> built;
  if (auto data = MeshBuilder::byName(name)) {
    built = std::make_shared<const MeshData>(std::move(*data));
  } else if (auto shard = parseShard(name)) {
    const ShardSet& set = shardSet(shard->pyramid, shard->seed, shard->count);
    if (shard->index < static_cast<int>(set.pieces.size())) {
      built = std::make_shared<const MeshData>(set.pieces[static_cast<size_t>(shard->index)].mesh);
    }
  }
  // Failures are not remembered, so an unknown name is parsed again next time.
  if (built) meshes_.emplace(name, built);
  return built;
}

std::shared_ptr<const MeshData> MeshLibrary::shardSetMesh(const std::string& setName) {
  auto it = setMeshes_.find(setName);
  if (it != setMeshes_.end()) return it->second;
  // Adding a piece index lets the piece parser check the set's name. Index 0 is in range for every
  // count it accepts, while a full piece name now has six parts and is refused.
  const auto whole = parseShard(setName + "/0");
  if (!whole) return nullptr;
  const ShardSet& set = shardSet(whole->pyramid, whole->seed, whole->count);
  MeshData merged;
  for (size_t k = 0; k < set.pieces.size(); ++k) {
    merged.append(set.pieces[k].mesh);
    // Only the vertices just appended get the value k: pieces of 10 and 8 vertices give ten zeros,
    // then eight ones.
    merged.parts.resize(merged.vertexCount(), static_cast<float>(k));
  }
  auto built = std::make_shared<const MeshData>(std::move(merged));
  setMeshes_.emplace(setName, built);
  return built;
}

std::optional<glm::vec3> MeshLibrary::shardCentre(const std::string& name) {
  auto shard = parseShard(name);
  if (!shard) return std::nullopt;
  const ShardSet& set = shardSet(shard->pyramid, shard->seed, shard->count);
  if (shard->index >= static_cast<int>(set.pieces.size())) return std::nullopt;
  return set.pieces[static_cast<size_t>(shard->index)].centre;
}

}  // namespace platform
