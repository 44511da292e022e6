/*
 * Connects lights to the rest of the engine: static objects register the fields and the animatable
 * properties, and the enable, disable and destroy hooks keep the renderer's set of lights current.
 * Animation writes straight into the component's fields.
 */
#include "platform/render/Light.h"

#include "platform/anim/AnimatedProperty.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ColorProperties.h"
#include "platform/render/Renderer.h"

namespace platform {

namespace {
const Registration<Light> registration("Light", [](TypeBuilder<Light>& t) {
  t.field("lightType", &Light::type);  // "type" names the component in content files
  t.field("color", &Light::color);
  t.field("intensity", &Light::intensity);
  t.field("range", &Light::range);
});

// The value goes to the light on the animated object; an object without one is left alone.
const AnimatedPropertyRegistration intensity("intensity", [](SceneObject& o, float v) {
  if (auto* light = o.getComponent<Light>()) light->intensity = v;
});
const ColorProperties<Light> colorProperties;
const AnimatedPropertyRegistration range("range", [](SceneObject& o, float v) {
  if (auto* light = o.getComponent<Light>()) light->range = v;
});
}  // namespace

void Light::onEnable() {
  Renderer::of(engine()).add(*this);
}
void Light::onDisable() {
  // The renderer may be absent here, in which case there is nothing to leave.
  if (Renderer* r = engine().module<Renderer>()) r->remove(*this);
}
void Light::onDestroy() {
  if (Renderer* r = engine().module<Renderer>()) r->remove(*this);
}

}  // namespace platform
