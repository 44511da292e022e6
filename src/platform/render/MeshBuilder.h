#pragma once
// Procedural meshes, centred on their bounding box, y up. Every builder makes a closed mesh whose
// triangles give the outward normal by the right-hand rule (the renderer's front faces).

#include <glm/vec3.hpp>
#include <optional>
#include <string_view>

#include "platform/render/MeshData.h"

namespace platform {

class MeshBuilder {
 public:
  // Box of the given size, each face mapped 0..1.
  static MeshData box(const glm::vec3& size = glm::vec3(1.0f));
  // Square base of side `base`, apex `height` above it; centred on its bounding box.
  static MeshData pyramid(float base = 1.0f, float height = 1.0f);
  // A flat box with chamfered edges (floors, walls, platforms): bevel is the chamfer width.
  static MeshData slab(const glm::vec3& size = glm::vec3(1.0f, 0.1f, 1.0f), float bevel = 0.02f);
  static MeshData sphere(float radius = 0.5f, int rings = 16, int segments = 24);
  // Along y: radius and full height.
  static MeshData cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
  // Along y: radius and full height including the two half spheres.
  static MeshData capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                          int capRings = 8);

  // The builder of that name ("box", "pyramid", "slab", "sphere", "cylinder", "capsule") with
  // its default sizes; nullopt for an unknown name.
  static std::optional<MeshData> byName(std::string_view name);
};

}  // namespace platform
