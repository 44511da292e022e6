/*
 * Moves the carousel's position mark while it is invisible. A caller writes GoInNew and sets
 * Process to 1; the fixed update then fades out, jumps to the slot, fades in as Process 2 and
 * returns to 0.
 */
#include "course/BasisWay.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiRect.h"

namespace {
const platform::Registration<BasisWay> registration("BasisWay", [](auto& t) {
  t.field("SpritesBase", &BasisWay::SpritesBase);
  t.field("GoInNew", &BasisWay::GoInNew);
  t.field("PointPosition", &BasisWay::PointPosition);
  t.state("Process", &BasisWay::Process);
  t.operation("ResetPosition", &BasisWay::ResetPosition);
});
}  // namespace

void BasisWay::onFixedUpdate() {
  platform::UiImage* indicator = SpritesBase.get();
  if (!indicator || Process == 0) return;
  if (Process == 1) {
    if (indicator->alpha() > 0) {
      indicator->setAlpha(indicator->alpha() - 0.1f);
      return;
    }
    // Set before the slot check, so an index outside PointPosition still fades the mark back in at
    // its old place.
    Process = 2;
    const int slot = static_cast<int>(GoInNew);
    if (slot < 0 || slot >= static_cast<int>(PointPosition.size())) return;
    if (auto* rect = indicator->object().getComponent<platform::UiRect>()) {
      rect->anchoredPosition.x = PointPosition[slot];
    } else {
      // Without a UiRect the transform moves instead, keeping its y and z.
      platform::Transform& t = indicator->transform();
      t.setLocalPosition({PointPosition[slot], t.localPosition().y, t.localPosition().z});
    }
    return;
  }
  if (indicator->alpha() < 1) {
    indicator->setAlpha(indicator->alpha() + 0.1f);
  } else {
    Process = 0;
  }
}
