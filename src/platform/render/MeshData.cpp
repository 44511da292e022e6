/*
 * Vertices live in parallel arrays that grow together, and triangles refer to them by index, so an
 * index stays valid as long as vertices are only appended. The measuring methods walk the
 * triangles or positions anew at each call and store nothing. Volume and centroid sum signed
 * tetrahedra from the origin, which gives a meaningful result only for a closed mesh with
 * consistent winding.
 */
#include "platform/render/MeshData.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace platform {

// Leaves `parts` alone: whoever builds a mesh of several parts must fill that array to match.
uint32_t MeshData::addVertex(const glm::vec3& position, const glm::vec3& normal,
                             const glm::vec2& uv) {
  positions.push_back(position);
  normals.push_back(normal);
  uvs.push_back(uv);
  return static_cast<uint32_t>(positions.size() - 1);
}

void MeshData::addTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
}

void MeshData::addFlatPolygon(const std::vector<glm::vec3>& corners, float uvScale) {
  if (corners.size() < 3) return;
  glm::vec3 normal(0.0f);
  // Newell's method: robust for any planar polygon.
  for (size_t i = 0; i < corners.size(); ++i) {
    const glm::vec3& a = corners[i];
    const glm::vec3& b = corners[(i + 1) % corners.size()];
    // The sum is a vector of twice the polygon's area along its normal. The unit square (0,0),
    // (1,0), (1,1), (0,1) in the xy plane gives (0, 0, 2).
    normal +=
        glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
  }
  const float length = glm::length(normal);
  // Corners that enclose no area have no normal to divide by, so nothing is added.
  if (length <= 0.0f) return;
  normal /= length;
  // A tangent frame on the polygon's plane for planar uvs.
  const glm::vec3 helper = std::abs(normal.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  // The helper axis must not be nearly parallel to the normal, or this cross product would be
  // close to zero.
  const glm::vec3 tangent = glm::normalize(glm::cross(helper, normal));
  const glm::vec3 bitangent = glm::cross(normal, tangent);
  const uint32_t first = static_cast<uint32_t>(positions.size());
  for (const glm::vec3& p : corners) {
    addVertex(p, normal, glm::vec2(glm::dot(p, tangent), glm::dot(p, bitangent)) * uvScale);
  }
  // A fan from the first corner: five corners give three triangles. It fits inside the outline
  // because the polygon is convex.
  for (uint32_t i = 1; i + 1 < corners.size(); ++i) addTriangle(first, first + i, first + i + 1);
}

void MeshData::append(const MeshData& other) {
  // Must be read before the insert, since the other mesh's index 0 becomes this number.
  const uint32_t base = static_cast<uint32_t>(positions.size());
  positions.insert(positions.end(), other.positions.begin(), other.positions.end());
  normals.insert(normals.end(), other.normals.begin(), other.normals.end());
  uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
  for (uint32_t i : other.indices) indices.push_back(base + i);
}

float MeshData::volume() const {
  double sum = 0.0;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const glm::dvec3 a = positions[indices[i]];
    const glm::dvec3 b = positions[indices[i + 1]];
    const glm::dvec3 c = positions[indices[i + 2]];
    // Six times the signed volume of the tetrahedron from the origin to this triangle. Parts
    // outside the solid are counted with both signs and cancel, so the origin need not lie inside.
    sum += glm::dot(a, glm::cross(b, c));
  }
  return static_cast<float>(sum / 6.0);
}

glm::vec3 MeshData::centroid() const {
  double total = 0.0;
  glm::dvec3 weighted(0.0);
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const glm::dvec3 a = positions[indices[i]];
    const glm::dvec3 b = positions[indices[i + 1]];
    const glm::dvec3 c = positions[indices[i + 2]];
    const double v = glm::dot(a, glm::cross(b, c)) / 6.0;
    total += v;
    // A tetrahedron's centre is the mean of its four corners; the fourth is the origin and adds
    // nothing to the sum.
    weighted += v * (a + b + c) / 4.0;
  }
  // An empty or flat mesh encloses nothing to weigh by, so the origin stands for its centre.
  if (std::abs(total) < 1e-12) return glm::vec3(0.0f);
  return glm::vec3(weighted / total);
}

glm::vec3 MeshData::boundsMin() const {
  glm::vec3 m(std::numeric_limits<float>::max());
  for (const glm::vec3& p : positions) m = glm::min(m, p);
  return positions.empty() ? glm::vec3(0.0f) : m;
}

glm::vec3 MeshData::boundsMax() const {
  glm::vec3 m(std::numeric_limits<float>::lowest());
  for (const glm::vec3& p : positions) m = glm::max(m, p);
  return positions.empty() ? glm::vec3(0.0f) : m;
}

float MeshData::radius() const {
  float r = 0.0f;
  for (const glm::vec3& p : positions) r = std::max(r, glm::length(p));
  return r;
}

}  // namespace platform
