/*
 * Releases an object into physics, with optional pushes, sounds and effects. DoingAll is the hub,
 * reached by contact with a Badly object or by a tap, depending on BlocCollision; it frees the
 * body and applies whatever TakeAdd, ForceAdd and ExplosionAdd enable. onUpdate spins the object
 * while RotationAdd holds and, while TakeAdd is set, waits for Cam to pass TakeEndPosition to
 * finish that phase once.
 */
#include "run/Force.h"

#include "names/Tags.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "run/PlayOnce.h"

namespace {
const platform::Registration<Force> registration("Force", [](auto& t) {
  t.field("BlocCollision", &Force::BlocCollision);
  t.field("ConParent", &Force::ConParent);
  t.field("ForceAdd", &Force::ForceAdd);
  t.field("ForceVel", &Force::ForceVel);
  t.field("ForceRot", &Force::ForceRot);
  t.field("ExplosionAdd", &Force::ExplosionAdd);
  t.field("Explosion", &Force::Explosion);
  t.field("FxAdd", &Force::FxAdd);
  t.field("Fx", &Force::Fx);
  t.field("RotationAdd", &Force::RotationAdd);
  t.field("RotationSpeed", &Force::RotationSpeed);
  t.field("AudioList", &Force::AudioList);
  t.field("OncePlay", &Force::OncePlay);
  t.field("TakeAdd", &Force::TakeAdd);
  t.field("TakeVel", &Force::TakeVel);
  t.field("TakeRot", &Force::TakeRot);
  t.field("TakeEndPosition", &Force::TakeEndPosition);
  t.field("Cam", &Force::Cam);
  t.state("end", &Force::end);
  t.operation("DoingAll", &Force::DoingAll);
});

void stopAnimation(const platform::SceneObject* o) {
  if (!o) return;
  if (auto* player = o->getComponent<platform::Animation>()) player->stop();
}
}  // namespace

void Force::onStart() {
  if (FxAdd && Fx) Fx->setActive(true);
}

void Force::playFromList(int index) {
  // The index comes from OncePlay or is fixed by the caller, so a short list gets a warning
  // instead of an out-of-range read.
  if (index < 0 || index >= static_cast<int>(AudioList.size())) {
    engine().log().warning("Force on \"" + object().name() + "\": no sound " +
                           std::to_string(index) + " in AudioList, skipped");
    return;
  }
  playOnce(audioSourceOf(&object()), AudioList[static_cast<std::size_t>(index)]);
}

void Force::contact(const platform::SceneObject& other) {
  if (BlocCollision && other.tag() == names::tag::Badly) DoingAll();
}

void Force::onTriggerEnter(platform::Collider& other) {
  contact(other.object());
}

void Force::onCollisionEnter(const platform::Collision& collision) {
  if (collision.object) contact(*collision.object);
}

void Force::onTapped() {
  if (!BlocCollision) DoingAll();
}

void Force::DoingAll() {
  if (auto* source = audioSourceOf(&object())) source->setVolume(0.3f);
  stopAnimation(&object());
  stopAnimation(ConParent.get());
  auto* body = object().getComponent<platform::Rigidbody>();
  // Physics must drive the body before the velocities below can move it.
  if (body) body->setKinematic(false);
  RotationAdd = false;
  if (TakeAdd) {
    // Adds to the current velocity and leaves TakeAdd set, so a further call pushes again until
    // onUpdate clears the flag.
    if (body) body->setVelocity(body->velocity() + TakeVel);
    playFromList(OncePlay);
  }
  if (ForceAdd) {
    if (body) {
      // Replaces the velocity, including a TakeVel just added, and happens once because ForceAdd
      // is cleared.
      body->setVelocity(ForceVel);
      body->setAngularVelocity(ForceRot);
    }
    ForceAdd = false;
    playFromList(OncePlay);
  }
  if (ExplosionAdd) {
    if (Explosion) Explosion->setActive(true);
    if (FxAdd && Fx) Fx->setActive(false);
    // Later calls with TakeAdd still set then use clip 0 as well.
    OncePlay = 0;
    ExplosionAdd = false;
    playFromList(0);
  }
}

void Force::onUpdate() {
  if (RotationAdd) transform().rotate(RotationSpeed, platform::Space::Self);
  if (!TakeAdd || end || !Cam) return;
  // With an end of 10, a camera at 10 still waits and one at 10.1 goes on.
  if (Cam->transform().position().z <= TakeEndPosition) return;
  TakeAdd = false;
  end = true;
  if (auto* body = object().getComponent<platform::Rigidbody>()) {
    // Lifts the constraints first, so that none holds back the spin of TakeRot.
    body->setConstraints(0);
    body->setAngularVelocity(TakeRot);
  }
  if (FxAdd) {
    if (Fx) Fx->setActive(false);
    if (Explosion) Explosion->setActive(true);
    // Needs at least three clips in AudioList.
    playFromList(2);
  }
}
