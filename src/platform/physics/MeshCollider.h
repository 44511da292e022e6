#pragma once
// A mesh collider: triangles over vertices in object space (the same positions and indices the
// renderer's mesh holds). Convex: the hull of the vertices, which moving bodies need; otherwise a
// static triangle mesh. A concave mesh on a dynamic body uses its hull (with a warning).

#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

class MeshCollider : public Collider {
 public:
  bool convex() const { return convex_; }
  void setConvex(bool convex);
  std::vector<glm::vec3> vertices() const { return vertices_; }
  void setVertices(const std::vector<glm::vec3>& vertices);
  // Triangle corner indices into vertices (three per triangle).
  std::vector<int> triangles() const { return triangles_; }
  void setTriangles(const std::vector<int>& triangles);
  void setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);

  Placed buildShape(const glm::vec3& scale, bool dynamic) const override;

 private:
  bool convex_ = false;
  std::vector<glm::vec3> vertices_;
  std::vector<int> triangles_;
  mutable bool warnedConcave_ = false;
};

}  // namespace platform
