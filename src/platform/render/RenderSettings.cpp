/*
 * Registers the content fields of RenderSettings and keeps the component on the Renderer's list
 * while it is enabled, where buildFrame reads it.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace platform {

namespace {
const Registration<RenderSettings> registration(
    "RenderSettings", [](TypeBuilder<RenderSettings>& t) {
      t.field("ambientSkyColor", &RenderSettings::ambientSkyColor);
      t.field("ambientGroundColor", &RenderSettings::ambientGroundColor);
      t.field("ambientIntensity", &RenderSettings::ambientIntensity);
      t.field("fog", &RenderSettings::fog);
      t.field("fogUsesSkyColor", &RenderSettings::fogUsesSkyColor);
      t.field("fogColor", &RenderSettings::fogColor);
      t.field("fogStart", &RenderSettings::fogStart);
      t.field("fogEnd", &RenderSettings::fogEnd);
      t.field("groundShadows", &RenderSettings::groundShadows);
      t.field("groundHeight", &RenderSettings::groundHeight);
      t.field("shadowStrength", &RenderSettings::shadowStrength);
    });
}  // namespace

void RenderSettings::onEnable() {
  // Renderer::of adds a headless renderer when there is none, so enabling works without a harness.
  Renderer::of(engine()).add(*this);
}
void RenderSettings::onDisable() {
  // Looks the module up instead of calling of(), so that disabling does not create a renderer.
  if (Renderer* r = engine().module<Renderer>()) r->remove(*this);
}
void RenderSettings::onDestroy() {
  // Removed here too, so destruction does not rely on onDisable having run.
  if (Renderer* r = engine().module<Renderer>()) r->remove(*this);
}

}  // namespace platform
