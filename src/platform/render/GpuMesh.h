#pragma once
// A MeshData uploaded to the GPU: one interleaved vertex buffer (position, normal, uv at
// attribute locations 0, 1, 2; the part index at 9 for a mesh of several parts) and an index
// buffer, in a vertex array. Attribute locations 3..8 are left for the per-instance data the
// scene renderer binds when it draws batches.

#include <cstdint>
#include <vector>

#include "platform/render/GlObjects.h"
#include "platform/render/MeshData.h"

namespace platform {

class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& mesh);

  void bind() const { glBindVertexArray(vertexArray_.id()); }
  GLsizei indexCount() const { return indexCount_; }
  float radius() const { return radius_; }  // bounding sphere about the mesh origin
  // Of one part (the whole mesh for part -1 or a mesh of one part).
  float radius(int part) const;
  long triangles(int part) const;
  int partCount() const { return static_cast<int>(partRadii_.size()); }
  // Counts the meshes made so far: an order that is the same in every run (their addresses are
  // not), which the drawing order of batches follows.
  std::uint64_t serial() const { return serial_; }

  static constexpr GLuint kPosition = 0;
  static constexpr GLuint kNormal = 1;
  static constexpr GLuint kUv = 2;
  static constexpr GLuint kFirstInstanceAttribute = 3;
  static constexpr GLuint kPart = 9;

 private:
  GlVertexArray vertexArray_;
  GlBuffer vertices_;
  GlBuffer indices_;
  GLsizei indexCount_ = 0;
  float radius_ = 0.0f;
  std::vector<float> partRadii_;  // empty for a mesh of one part
  std::vector<long> partTriangles_;
  std::uint64_t serial_;
};

}  // namespace platform
