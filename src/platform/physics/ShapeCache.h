#pragma once
// Shapes shared between colliders of the same kind and size: every glass target of a template,
// every piece of one shard set, every crate, builds the same hull or box. One Bullet shape then
// serves all their bodies (Bullet reads shapes and never changes them), so the hull is computed
// once and the bodies' steps read one shape instead of thousands of copies. Entries live as long
// as a body uses them.

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Shape.h"

namespace platform {

class ShapeCache {
 public:
  std::shared_ptr<Shape> box(glm::vec3 halfExtents);
  std::shared_ptr<Shape> sphere(float radius);
  std::shared_ptr<Shape> capsule(float radius, float height, int axis);
  std::shared_ptr<Shape> convexHull(std::span<const glm::vec3> points);
  std::shared_ptr<Shape> triangleMesh(std::span<const glm::vec3> vertices,
                                      std::span<const std::uint32_t> indices);

  // Shapes alive in the cache (entries whose shapes are gone are dropped as the cache grows).
  std::size_t size() const;

 private:
  // The kind and the exact bits of the parameters: equal keys build equal shapes.
  struct Key {
    Shape::Kind kind;
    std::vector<std::uint32_t> words;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  template <class Make>
  std::shared_ptr<Shape> find(Key key, Make make);

  std::unordered_map<Key, std::weak_ptr<Shape>, KeyHash> shapes_;
  std::size_t sweepAt_ = 64;
};

}  // namespace platform
