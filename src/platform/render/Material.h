#pragma once
// How a surface is shaded. Lit surfaces get hemisphere ambient, diffuse and specular light and
// fog; glass adds a fresnel rim, a reflection of the sky gradient and a sharp highlight over a
// faint tinted body; unlit surfaces show their colour (and texture) as is. Emission is added on
// top of lighting. Transparent materials are drawn after opaque ones, back to front.

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "platform/render/Texture.h"

namespace platform {

struct Material {
  enum class Shading { Lit, Unlit, Glass };

  Shading shading = Shading::Lit;
  glm::vec4 color{1.0f};  // linear RGBA; alpha used when transparent
  std::shared_ptr<const Texture> texture;
  bool transparent = false;
  glm::vec3 emission{0.0f};
  float specular = 0.25f;    // strength of the highlight
  float smoothness = 0.6f;   // 0 broad highlight .. 1 sharp highlight
  float reflectivity = 0.6;  // glass: strength of the sky reflection at the rim
  bool doubleSided = false;
  // Set by the renderer that keeps the material: the order it made its materials in, the same in
  // every run (addresses are not), which the drawing order of batches follows. 0: not kept.
  std::uint32_t order = 0;

  // Glass tinted by `tint` (alpha: how much the body itself covers).
  static Material glass(const glm::vec4& tint = {0.7f, 0.88f, 1.0f, 0.22f});
  static Material lit(const glm::vec4& color);
  static Material unlit(const glm::vec4& color);

  bool drawnTransparent() const { return transparent || shading == Shading::Glass; }
};

}  // namespace platform
