/*
 * Dims a lens flare after a delay: onStart's routine only raises Pus, and onUpdate does the
 * dimming while it is set.
 */
#include "run/FireFlareControl.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/render/LensFlare.h"

namespace {
const platform::Registration<FireFlareControl> registration("FireFlareControl", [](auto& t) {
  t.state("Pus", &FireFlareControl::Pus);
});
}  // namespace

void FireFlareControl::onStart() {
  startRoutine(iStart(), "iStart");
}

platform::Routine FireFlareControl::iStart() {
  co_await platform::waitSeconds(0.1);
  Pus = true;
}

void FireFlareControl::onUpdate() {
  if (!Pus) return;
  auto* flare = object().getComponent<platform::LensFlare>();
  // From 2 the frames give 1.26, 0.52 and -0.22; the next one switches the object off, as does a
  // missing flare.
  if (flare && flare->brightness > 0) {
    flare->brightness -= 0.74f;
    return;
  }
  object().setActive(false);
  Pus = false;
}
