/*
 * Makes the sprite component known to the component registry and keeps the renderer's list of
 * sprites in step with its life. Enabling adds it; disabling or destroying takes it out.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/ColorProperties.h"
#include "platform/render/Renderer.h"

namespace platform {

namespace {
// Built during static initialisation, before main runs. The quoted names identify the fields, so
// renaming one affects whatever refers to it by name.
const Registration<SpriteRenderer> registration("SpriteRenderer",
                                                [](TypeBuilder<SpriteRenderer>& t) {
                                                  t.field("sprite", &SpriteRenderer::sprite);
                                                  t.field("color", &SpriteRenderer::color);
                                                  t.field("size", &SpriteRenderer::size);
                                                  t.field("flipX", &SpriteRenderer::flipX);
                                                  t.field("flipY", &SpriteRenderer::flipY);
                                                });
const ColorProperties<SpriteRenderer> colorProperties;
}  // namespace

void SpriteRenderer::onEnable() {
  Renderer::of(engine()).add(*this);
}
void SpriteRenderer::onDisable() {
  // The renderer module may be absent here, so it is looked up by pointer and skipped when null.
  if (Renderer* r = engine().module<Renderer>()) r->remove(*this);
}
// Repeats the removal so that destruction does not depend on a disable having come first.
void SpriteRenderer::onDestroy() {
  if (Renderer* r = engine().module<Renderer>()) r->remove(*this);
}

}  // namespace platform
