/*
 * Hands out shared collision shapes, found by kind and by the exact bits of their parameters. Each
 * maker packs its arguments into a Key and gives find() a lambda that builds the shape, which runs
 * only on a miss. The map holds weak pointers, so a shape dies with its last outside owner; its
 * expired entry stays until it is refilled or swept.
 */
#include "platform/physics/ShapeCache.h"

#include <bit>
#include <cmath>

namespace platform {
namespace {

void append(std::vector<std::uint32_t>& words, float value) {
  words.push_back(std::bit_cast<std::uint32_t>(value));
}

void append(std::vector<std::uint32_t>& words, std::span<const glm::vec3> points) {
  words.reserve(words.size() + 3 * points.size());
  for (const glm::vec3& p : points) {
    append(words, p.x);
    append(words, p.y);
    append(words, p.z);
  }
}

}  // namespace

// Unequal keys may hash alike; Key's == settles those.
std::size_t ShapeCache::KeyHash::operator()(const Key& k) const {
  // FNV-1a over the kind and the words.
  std::uint64_t h = 1469598103934665603ull ^ static_cast<std::uint64_t>(k.kind);
  for (std::uint32_t w : k.words) {
    h ^= w;
    h *= 1099511628211ull;
  }
  return static_cast<std::size_t>(h);
}

template <class Make>
std::shared_ptr<Shape> ShapeCache::find(Key key, Make make) {
  auto it = shapes_.find(key);
  if (it != shapes_.end()) {
    if (std::shared_ptr<Shape> shape = it->second.lock()) return shape;
  }
  std::shared_ptr<Shape> shape = make();
  // The iterator was found before make() ran, so make() must not touch shapes_. An expired entry
  // is refilled under its old key, and if make() throws the map is unchanged.
  if (it != shapes_.end()) {
    it->second = shape;
  } else {
    shapes_.emplace(std::move(key), shape);
  }
  // Doubling the mark spreads the cost of sweeping over the inserts: 64 entries with 40 alive
  // leave 40 and a mark of 80. The shape just made survives, since the local pointer owns it.
  if (shapes_.size() >= sweepAt_) {
    std::erase_if(shapes_, [](const auto& entry) { return entry.second.expired(); });
    sweepAt_ = std::max<std::size_t>(64, 2 * shapes_.size());
  }
  return shape;
}

std::shared_ptr<Shape> ShapeCache::box(glm::vec3 halfExtents) {
  // Done before the key is built, so (-1, 2, 3) and (1, 2, 3) share one entry.
  halfExtents = glm::abs(halfExtents);
  Key key{Shape::Kind::Box, {}};
  append(key.words, std::span<const glm::vec3>(&halfExtents, 1));
  return find(std::move(key), [&] { return Shape::box(halfExtents); });
}

std::shared_ptr<Shape> ShapeCache::sphere(float radius) {
  radius = std::abs(radius);
  Key key{Shape::Kind::Sphere, {}};
  append(key.words, radius);
  return find(std::move(key), [&] { return Shape::sphere(radius); });
}

std::shared_ptr<Shape> ShapeCache::capsule(float radius, float height, int axis) {
  Key key{Shape::Kind::Capsule, {}};
  append(key.words, radius);
  append(key.words, height);
  key.words.push_back(static_cast<std::uint32_t>(axis));
  return find(std::move(key), [&] { return Shape::capsule(radius, height, axis); });
}

std::shared_ptr<Shape> ShapeCache::convexHull(std::span<const glm::vec3> points) {
  if (points.empty()) return Shape::convexHull(points);  // its error, uncached
  Key key{Shape::Kind::ConvexHull, {}};
  append(key.words, points);
  return find(std::move(key), [&] { return Shape::convexHull(points); });
}

std::shared_ptr<Shape> ShapeCache::triangleMesh(std::span<const glm::vec3> vertices,
                                                std::span<const std::uint32_t> indices) {
  Key key{Shape::Kind::TriangleMesh, {}};
  // The vertex count marks where coordinates end and indices begin; without it, different meshes
  // could yield the same run of words.
  key.words.push_back(static_cast<std::uint32_t>(vertices.size()));
  append(key.words, vertices);
  key.words.insert(key.words.end(), indices.begin(), indices.end());
  return find(std::move(key), [&] { return Shape::triangleMesh(vertices, indices); });
}

std::size_t ShapeCache::size() const {
  std::size_t live = 0;
  for (const auto& entry : shapes_) live += !entry.second.expired();
  return live;
}

}  // namespace platform
