#pragma once
// Draws a mesh on its object with a material. The mesh is named (MeshLibrary: "box",
// "shard/pyramid/7/12/3"...) or given by code. Renderers whose material settings are equal share
// one material, and equal (mesh, material) pairs draw in one instanced batch; the colour is per
// renderer, so shards of different tints still batch.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/MeshData.h"
#include "platform/render/RenderFieldTraits.h"

namespace platform {

class GpuMesh;

class MeshRenderer : public Component {
 public:
  MeshName mesh{"box"};
  Material::Shading shading = Material::Shading::Lit;
  Color color{1, 1, 1, 1};  // tint; alpha shows when transparent (glass has its own body alpha)
  PicturePath texture;
  bool transparent = false;
  Color emission{0, 0, 0, 1};
  float specular = 0.25f;
  float smoothness = 0.6f;
  float reflectivity = 0.7f;  // glass only
  bool doubleSided = false;

  // A mesh made by code, drawn instead of the named one while set.
  void setMeshData(std::shared_ptr<const MeshData> data) { meshData_ = std::move(data); }
  const std::shared_ptr<const MeshData>& meshData() const { return meshData_; }

  // The material these settings describe (colour excluded: it is the instance's tint).
  Material material() const;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class Renderer;
  std::shared_ptr<const MeshData> meshData_;
  // The renderer's resolved GPU mesh for the name or data last seen.
  const GpuMesh* gpuMesh_ = nullptr;
  const std::string* resolvedName_ = nullptr;  // the name as kept in the renderer's table
  const MeshData* resolvedData_ = nullptr;
  int part_ = -1;  // the piece of a shard set's merged mesh this renderer draws (-1: whole mesh)
  // The shared material last resolved, and the settings and texture path it was resolved for.
  const Material* material_ = nullptr;
  Material materialKey_;
  std::string materialTexture_;
};

}  // namespace platform
