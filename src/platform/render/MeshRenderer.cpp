/*
 * The component holds settings and enters itself in the engine's Renderer while enabled;
 * material() turns the settings into the description that materials are shared by. Its public
 * fields are registered by name, so renaming a string here changes the name the field is known by.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace platform {

namespace {
const Registration<MeshRenderer> registration("MeshRenderer", [](TypeBuilder<MeshRenderer>& t) {
  t.field("mesh", &MeshRenderer::mesh);
  t.field("shading", &MeshRenderer::shading);
  t.field("color", &MeshRenderer::color);
  t.field("texture", &MeshRenderer::texture);
  t.field("transparent", &MeshRenderer::transparent);
  t.field("emission", &MeshRenderer::emission);
  t.field("specular", &MeshRenderer::specular);
  t.field("smoothness", &MeshRenderer::smoothness);
  t.field("reflectivity", &MeshRenderer::reflectivity);
  t.field("doubleSided", &MeshRenderer::doubleSided);
});
}  // namespace

Material MeshRenderer::material() const {
  // Glass starts from the preset to get its own body tint; the component's colour is left out in
  // both cases. The texture is not filled in here.
  Material m = shading == Material::Shading::Glass ? Material::glass() : Material{};
  m.shading = shading;
  if (shading != Material::Shading::Glass) m.color = glm::vec4(1.0f);
  m.transparent = transparent || shading == Material::Shading::Glass;
  m.emission = glm::vec3(emission.r, emission.g, emission.b);
  m.specular = specular;
  m.smoothness = smoothness;
  m.reflectivity = reflectivity;
  m.doubleSided = doubleSided;
  return m;
}

void MeshRenderer::onEnable() {
  Renderer::of(engine()).add(*this);
}
void MeshRenderer::onDisable() {
  // Unlike onEnable, this allows for an engine that has no Renderer module, in which case there is
  // nothing to leave.
  if (Renderer* r = engine().module<Renderer>()) r->remove(*this);
}
void MeshRenderer::onDestroy() {
  if (Renderer* r = engine().module<Renderer>()) r->remove(*this);
}

}  // namespace platform
