/*
 * Turns vertices and triangle indices into a collision shape, either a convex hull or a triangle
 * mesh. The setters store their data and report the change; PhysicsWorld then calls buildShape
 * with the object's world scale when it rebuilds the body.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Shape.h"
#include "platform/physics/ShapeCache.h"

namespace platform {
namespace {
const Registration<MeshCollider> registration("MeshCollider", [](auto& t) {
  t.template property<bool>("isTrigger", &MeshCollider::isTrigger, &MeshCollider::setTrigger);
  t.property("convex", &MeshCollider::convex, &MeshCollider::setConvex);
  t.property("vertices", &MeshCollider::vertices, &MeshCollider::setVertices);
  t.property("triangles", &MeshCollider::triangles, &MeshCollider::setTriangles);
});
}  // namespace

void MeshCollider::setConvex(bool convex) {
  convex_ = convex;
  shapeChanged();
}

void MeshCollider::setVertices(const std::vector<glm::vec3>& vertices) {
  vertices_ = vertices;
  shapeChanged();
}

void MeshCollider::setTriangles(const std::vector<int>& triangles) {
  triangles_ = triangles;
  shapeChanged();
}

void MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
  vertices_ = std::move(vertices);
  triangles_.assign(indices.begin(), indices.end());
  // Reported once, after both arrays are replaced, so new vertices are not paired with old
  // indices.
  shapeChanged();
}

Collider::Placed MeshCollider::buildShape(const glm::vec3& scale, bool dynamic) const {
  // PhysicsWorld leaves a collider with no shape out of the body's parts.
  if (vertices_.empty()) return Placed{};
  std::vector<glm::vec3> points(vertices_);
  // The scale is baked into the points, so a change of scale needs a new shape.
  for (glm::vec3& p : points) p *= scale;
  bool concave = !convex_ && triangles_.size() >= 3;
  if (concave) {
    // Indices out of range or a partial triangle: fall back to the hull rather than crash.
    std::vector<std::uint32_t> indices;
    indices.reserve(triangles_.size());
    for (int i : triangles_) {
      if (i < 0 || i >= static_cast<int>(points.size())) concave = false;
      indices.push_back(static_cast<std::uint32_t>(i));
    }
    // Seven indices leave one over after two triangles, so the hull is used.
    if (triangles_.size() % 3 != 0) concave = false;
    if (concave && !dynamic) {
      ShapeCache* cache = shapeCache();
      return Placed{cache ? cache->triangleMesh(points, indices)
                          : Shape::triangleMesh(points, indices)};
    }
    // Warns once per collider, since the flag is not cleared. From here on, concave still being
    // true means the indices were valid and only the moving body ruled the mesh out.
    if (!warnedConcave_ && attached()) {
      warnedConcave_ = true;
      engine().log().warning(
          "MeshCollider on '" + object().name() +
          (concave ? "': a concave mesh on a moving body collides as its convex hull"
                   : "': triangle indices are out of range or incomplete; using the hull"));
    }
  }
  ShapeCache* cache = shapeCache();
  return Placed{cache ? cache->convexHull(points) : Shape::convexHull(points)};
}

}  // namespace platform
