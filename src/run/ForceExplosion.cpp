/*
 * Sets the prop off on its first tap: the effector goes, the body turns dynamic, the blast
 * appears, the animation is disabled and the sound plays.
 */
#include "run/ForceExplosion.h"

#include "platform/anim/Animation.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "run/PlayOnce.h"

namespace {
const platform::Registration<ForceExplosion> registration("ForceExplosion", [](auto& t) {
  t.field("Explosion", &ForceExplosion::Explosion);
  t.field("Effector", &ForceExplosion::Effector);
  t.field("AudioList", &ForceExplosion::AudioList);
  t.state("Stop", &ForceExplosion::Stop);
  t.operation("OnTouchDown", &ForceExplosion::OnTouchDown);
});
}  // namespace

void ForceExplosion::OnTouchDown() {
  // Stop is set at the end of the first run, so later taps neither restart the blast nor replay
  // the sound.
  if (Stop) return;
  if (Effector) Effector->setActive(false);
  if (auto* body = object().getComponent<platform::Rigidbody>()) body->setKinematic(false);
  if (Explosion) Explosion->setActive(true);
  if (auto* animation = object().getComponent<platform::Animation>()) animation->setEnabled(false);
  playOnce(audioSourceOf(&object()), AudioList);
  Stop = true;
}
