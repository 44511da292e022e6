/*
 * Each update turns the body's spin about y into the volume and pitch of the audio source on the
 * same object, through references looked up once at start.
 */
#include "run/SoundValve.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

namespace {
const platform::Registration<SoundValve> registration("SoundValve", [](auto& t) {
  t.state("relativeTrque", &SoundValve::relativeTrque);
  t.state("ComponentOf", &SoundValve::ComponentOf);
  t.state("ComponentSource", &SoundValve::ComponentSource);
});
}  // namespace

void SoundValve::onStart() {
  ComponentOf = object().getComponent<platform::Rigidbody>();
  ComponentSource = object().getComponent<platform::AudioSource>();
}

void SoundValve::onUpdate() {
  platform::Rigidbody* body = ComponentOf.get();
  platform::AudioSource* source = ComponentSource.get();
  if (!body || !source) return;
  const float s = body->angularVelocity().y;
  relativeTrque = s;
  // The two branches meet at 2: a spin of 1.9 gives 0.95 and 2 gives 1, so the sound does not jump
  // there.
  source->setVolume(s < 2 ? s * 0.5f : 1.0f);
  source->setPitch(s < 2 ? s * 0.5f : 1.0f);
}
