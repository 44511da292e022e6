/*
 * Breaks a box once, by one of two routes that ExplosionNoCollider makes exclusive: onTapped when
 * it is true, onCollisionEnter through touchedBy when it is false. Both end in DoingAll, which
 * plays the sound, hides the box and switches on its shards; LoopNon then blocks repeats.
 */
#include "run/CrashBox.h"

#include "names/Tags.h"
#include "platform/anim/Animation.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "run/BreakSound.h"

namespace {
const platform::Registration<CrashBox> registration("CrashBox", [](auto& t) {
  t.field("ExplosionNoCollider", &CrashBox::ExplosionNoCollider);
  t.field("NoRotationRandom", &CrashBox::NoRotationRandom);
  t.field("Effect_to", &CrashBox::Effect_to);
  t.field("Effect_after", &CrashBox::Effect_after);
  t.field("ShardsObject", &CrashBox::ShardsObject);
  t.field("AudioSound", &CrashBox::AudioSound);
  t.field("AudioSoundNoGravity", &CrashBox::AudioSoundNoGravity);
  t.state("LoopNon", &CrashBox::LoopNon);
  t.operation("DoingAll", &CrashBox::DoingAll);
});
}  // namespace

void CrashBox::onStart() {
  // Boxes with this flag keep the orientation they were given; the others get a multiple of 90
  // about z.
  if (NoRotationRandom) return;
  transform().rotate({0, 0, 90.0f * static_cast<float>(engine().random().range(0, 3))},
                     platform::Space::Self);
}

void CrashBox::onTapped() {
  if (ExplosionNoCollider) DoingAll();
}

void CrashBox::onCollisionEnter(const platform::Collision& collision) {
  // A collision may carry no object, and touchedBy needs a reference.
  if (collision.object) touchedBy(*collision.object);
}

void CrashBox::touchedBy(const platform::SceneObject& other) {
  if (!ExplosionNoCollider && other.tag() == names::tag::Badly) DoingAll();
}

void CrashBox::DoingAll() {
  if (!LoopNon) return;
  playBreakSound(object(), AudioSound, AudioSoundNoGravity);
  // Each part is looked up and tested by itself, so a box without an animation, body, collider or
  // renderer still breaks.
  if (auto* animation = object().getComponent<platform::Animation>()) animation->stop();
  if (Effect_to) Effect_to->setActive(false);
  if (Effect_after) Effect_after->setActive(true);
  if (auto* body = object().getComponent<platform::Rigidbody>()) body->setKinematic(true);
  if (auto* box = object().getComponent<platform::BoxCollider>()) box->setEnabled(false);
  if (auto* renderer = object().getComponent<platform::MeshRenderer>()) renderer->setEnabled(false);
  // The shards object must exist beforehand; without one the box vanishes and leaves no shards.
  if (ShardsObject) ShardsObject->setActive(true);
  LoopNon = false;
}
