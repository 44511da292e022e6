/*
 * Lets a box break once. A tap reaches Doing(), which plays the sound, switches the linked
 * objects, takes the box out of physics and view, and instantiates the shards with this transform
 * as parent.
 */
#include "run/Crash.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "run/BreakSound.h"

namespace {
const platform::Registration<Crash> registration("Crash", [](auto& t) {
  t.field("Add", &Crash::Add);
  t.field("Effect_to", &Crash::Effect_to);
  t.field("Effect_after", &Crash::Effect_after);
  t.field("ShardsTemplate", &Crash::ShardsTemplate);
  t.field("AudioSound", &Crash::AudioSound);
  t.field("AudioSoundNoGravity", &Crash::AudioSoundNoGravity);
  t.state("LoopNon", &Crash::LoopNon);
  t.operation("Doing", &Crash::Doing);
});
}  // namespace

void Crash::onStart() {
  // A whole number is drawn, so the turn about z is a multiple of 90: a draw of 2 gives 180.
  transform().rotate({0, 0, 90.0f * static_cast<float>(engine().random().range(0, 3))},
                     platform::Space::Self);
}

void Crash::Doing() {
  if (!LoopNon) return;
  playBreakSound(object(), AudioSound, AudioSoundNoGravity);
  if (Add) Add->setActive(true);
  if (Effect_to) Effect_to->setActive(false);
  if (Effect_after) Effect_after->setActive(true);
  // Only the components are switched off; the object itself stays, since its transform becomes the
  // parent of the shards.
  if (auto* body = object().getComponent<platform::Rigidbody>()) body->setKinematic(true);
  if (auto* box = object().getComponent<platform::BoxCollider>()) box->setEnabled(false);
  if (auto* renderer = object().getComponent<platform::MeshRenderer>()) renderer->setEnabled(false);
  if (platform::SceneObject* shards = ShardsTemplate.get()) {
    platform::Transform& t = transform();
    engine().instantiate(*shards, t.position(), glm::quat(1, 0, 0, 0), &t);
  }
  // From here on a further tap returns at the top.
  LoopNon = false;
}
