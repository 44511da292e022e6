#pragma once
// A triangle mesh on the CPU: positions, normals, texture coordinates and triangle indices
// (wound so the right-hand rule gives the outward normal). Built by MeshBuilder and ShardBuilder,
// drawn once uploaded as a GpuMesh, usable headless (physics hulls, tests).

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace platform {

struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;
  // Which part each vertex belongs to (empty: one part). A mesh of several parts (the pieces of
  // a shard set) draws one part per instance, so the pieces batch in one draw.
  std::vector<float> parts;

  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }

  // Adds a vertex and returns its index.
  uint32_t addVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv);
  void addTriangle(uint32_t a, uint32_t b, uint32_t c);
  // Adds a flat convex polygon (corners in right-hand order about its outward normal) as a fan with
  // its own vertices; uvs are a planar projection scaled by uvScale.
  void addFlatPolygon(const std::vector<glm::vec3>& corners, float uvScale = 1.0f);
  void append(const MeshData& other);

  // Enclosed volume (divergence theorem); positive for a closed mesh wound outward.
  float volume() const;
  // Centre of mass of the enclosed solid (uniform density).
  glm::vec3 centroid() const;
  glm::vec3 boundsMin() const;
  glm::vec3 boundsMax() const;
  // Largest distance of a vertex from the origin (for culling and sorting).
  float radius() const;
};

}  // namespace platform
