#include "run/ForceExplosion.h"

#include "platform/anim/Animation.h"
#include "platform/core/ComponentRegistry.h"

namespace {
const platform::Registration<ForceExplosion> registration("ForceExplosion", [](auto& t) {
  t.field("Explosion", &ForceExplosion::Explosion);
  t.field("Effector", &ForceExplosion::Effector);
  t.state("Stop", &ForceExplosion::Stop);
  t.operation("OnTouchDown", &ForceExplosion::OnTouchDown);
});
}  // namespace

void ForceExplosion::OnTouchDown() {
  if (Stop) return;
  if (Effector) Effector->setActive(false);
  if (Explosion) Explosion->setActive(true);
  if (auto* animation = object().getComponent<platform::Animation>()) animation->setEnabled(false);
  Stop = true;
}
