/*
 * Registers the line's fields by name and adds or removes the component at the renderer as it is
 * enabled, disabled or destroyed. Points are plain data that callers may change at any time.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace platform {

namespace {
const Registration<LineRenderer> registration("LineRenderer", [](TypeBuilder<LineRenderer>& t) {
  t.field("positions", &LineRenderer::positions);
  t.field("useWorldSpace", &LineRenderer::useWorldSpace);
  t.field("startWidth", &LineRenderer::startWidth);
  t.field("endWidth", &LineRenderer::endWidth);
  t.field("startColor", &LineRenderer::startColor);
  t.field("endColor", &LineRenderer::endColor);
});
}  // namespace

void LineRenderer::setPosition(int index, const glm::vec3& position) {
  // The list does not grow here, so setPositionCount() has to make room first; with 3 points,
  // index 3 is dropped.
  if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = position;
}

void LineRenderer::onEnable() {
  Renderer::of(engine()).add(*this);
}
void LineRenderer::onDisable() {
  // Without a renderer the removal is skipped.
  if (Renderer* r = engine().module<Renderer>()) r->remove(*this);
}
void LineRenderer::onDestroy() {
  if (Renderer* r = engine().module<Renderer>()) r->remove(*this);
}

}  // namespace platform
