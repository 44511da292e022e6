/*
 * Makes the flare's fields known by name and its brightness and colour animatable, through static
 * objects that register when constructed. At run time the component only adds itself to the
 * renderer or removes itself.
 */
#include "platform/render/LensFlare.h"

#include "platform/anim/AnimatedProperty.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/ColorProperties.h"
#include "platform/render/Renderer.h"

namespace platform {

namespace {
const Registration<LensFlare> registration("LensFlare", [](TypeBuilder<LensFlare>& t) {
  t.field("brightness", &LensFlare::brightness);
  t.field("color", &LensFlare::color);
  t.field("size", &LensFlare::size);
});
const AnimatedPropertyRegistration brightness("brightness", [](SceneObject& o, float v) {
  // Objects without a flare ignore the value.
  if (auto* flare = o.getComponent<LensFlare>()) flare->brightness = v;
});
const ColorProperties<LensFlare> colorProperties;
}  // namespace

void LensFlare::onEnable() {
  Renderer::of(engine()).add(*this);
}
void LensFlare::onDisable() {
  // Unlike enabling, removal accepts an engine that has no renderer and then does nothing.
  if (Renderer* r = engine().module<Renderer>()) r->remove(*this);
}
void LensFlare::onDestroy() {
  if (Renderer* r = engine().module<Renderer>()) r->remove(*this);
}

}  // namespace platform
