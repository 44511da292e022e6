/*
 * Packs a mesh's separate arrays into one interleaved buffer, uploads it with the indices and
 * records the layout in a vertex array, so drawing needs only that one bound. Radii and triangle
 * counts per part are gathered on the way for later queries. A GL context must be current before
 * construction, since the initialiser list already creates GL names.
 */
#include "platform/render/GpuMesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

namespace platform {

namespace {
std::atomic<std::uint64_t> nextSerial{1};
}

GpuMesh::GpuMesh(const MeshData& mesh)
    : vertexArray_(makeGlVertexArray()),
      vertices_(makeGlBuffer()),
      indices_(makeGlBuffer()),
      indexCount_(static_cast<GLsizei>(mesh.indices.size())),
      radius_(mesh.radius()),
      serial_(nextSerial++) {
  // Parts count only when every vertex has one; otherwise the mesh is handled as a single part and
  // the part lists stay empty.
  const bool parted = mesh.parts.size() == mesh.vertexCount() && !mesh.parts.empty();
  const int floats = parted ? 9 : 8;
  std::vector<float> interleaved;
  interleaved.reserve(mesh.vertexCount() * static_cast<size_t>(floats));
  for (size_t i = 0; i < mesh.vertexCount(); ++i) {
    const glm::vec3& p = mesh.positions[i];
    // Missing normals point up and missing uvs are zero, so short arrays still give complete
    // vertices.
    const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
    const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    if (!parted) continue;
    const float part = mesh.parts[i];
    interleaved.push_back(part);
    // Negative parts count as 0. The list grows to the highest part seen: parts 0 and 2 alone give
    // three entries, the middle one with radius 0.
    const auto k = static_cast<size_t>(std::max(part, 0.0f));
    if (partRadii_.size() <= k) partRadii_.resize(k + 1, 0.0f);
    partRadii_[k] = std::max(partRadii_[k], glm::length(p));
  }
  if (parted) {
    partTriangles_.assign(partRadii_.size(), 0);
    // A triangle belongs to the part of its first vertex; one or two leftover indices are not
    // counted.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      const auto k = static_cast<size_t>(std::max(mesh.parts[mesh.indices[t]], 0.0f));
      if (k < partTriangles_.size()) ++partTriangles_[k];
    }
  }
  glBindVertexArray(vertexArray_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
               interleaved.data(), GL_STATIC_DRAW);
  // 32 bytes per vertex, or 36 with parts; the attributes start at bytes 0, 12, 24 and 32.
  const GLsizei stride = floats * static_cast<GLsizei>(sizeof(float));
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(6 * sizeof(float)));
  if (parted) {
    glEnableVertexAttribArray(kPart);
    glVertexAttribPointer(kPart, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(8 * sizeof(float)));
  }
  // The vertex array remembers this binding, so it has to be made before the vertex array is
  // unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
}

float GpuMesh::radius(int part) const {
  if (part < 0 || part >= static_cast<int>(partRadii_.size())) return radius_;
  return partRadii_[static_cast<size_t>(part)];
}

long GpuMesh::triangles(int part) const {
  if (part < 0 || part >= static_cast<int>(partTriangles_.size())) return indexCount_ / 3;
  return partTriangles_[static_cast<size_t>(part)];
}

}  // namespace platform
