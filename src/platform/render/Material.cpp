/*
 * Presets that start from a default Material and change only what their look needs.
 */
#include "platform/render/Material.h"

namespace platform {

Material Material::glass(const glm::vec4& tint) {
  Material m;
  m.shading = Shading::Glass;
  m.color = tint;
  // Glass counts as transparent even when the tint's alpha is 1.
  m.transparent = true;
  m.specular = 1.0f;
  m.smoothness = 0.92f;
  m.reflectivity = 0.7f;
  return m;
}

Material Material::lit(const glm::vec4& color) {
  Material m;
  m.color = color;
  // Alpha 1 stays opaque; 0.99 already counts as transparent.
  m.transparent = color.w < 1.0f;
  return m;
}

Material Material::unlit(const glm::vec4& color) {
  Material m;
  m.shading = Shading::Unlit;
  m.color = color;
  m.transparent = color.w < 1.0f;
  return m;
}

}  // namespace platform
