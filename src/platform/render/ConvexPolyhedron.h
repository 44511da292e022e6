#pragma once
// A closed convex solid kept as its faces (convex polygons, corners in right-hand order about the
// outward normal). Cutting it by a plane gives two closed convex solids that share the cut face
// exactly, which is how shard sets are made (and how slabs get their bevels).

#include <glm/vec3.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "platform/render/MeshData.h"

namespace platform {

// The plane of points x with dot(normal, x) == offset; normal need not be unit length.
struct Plane {
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float offset = 0.0f;
  float distance(const glm::vec3& p) const;  // signed, in units of |normal|
};

class ConvexPolyhedron {
 public:
  using Polygon = std::vector<glm::vec3>;

  ConvexPolyhedron() = default;
  explicit ConvexPolyhedron(std::vector<Polygon> faces) : faces_(std::move(faces)) {}

  static ConvexPolyhedron box(const glm::vec3& min, const glm::vec3& max);
  // Square base of side `base` at y = baseY, apex `height` above its centre.
  static ConvexPolyhedron pyramid(float base, float height, float baseY);

  const std::vector<Polygon>& faces() const { return faces_; }
  bool empty() const { return faces_.size() < 4; }

  // The two parts on the negative and positive side of the plane (both closed); nullopt when
  // the plane does not cross the solid.
  std::optional<std::pair<ConvexPolyhedron, ConvexPolyhedron>> split(const Plane& plane) const;
  // The part on the negative side (the solid itself if the plane misses, empty if all is cut).
  ConvexPolyhedron clipped(const Plane& plane) const;

  float volume() const;
  glm::vec3 centroid() const;
  // Distinct corner points.
  std::vector<glm::vec3> vertices() const;
  // Flat-shaded mesh, translated by -origin.
  MeshData toMesh(const glm::vec3& origin = glm::vec3(0.0f), float uvScale = 1.0f) const;

 private:
  std::vector<Polygon> faces_;
};

}  // namespace platform
