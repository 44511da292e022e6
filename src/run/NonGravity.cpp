/*
 * Gives the body its motion in two independent ways: onStart replaces its velocities when ForceAdd
 * is set, and the first tap adds to whatever velocities it has by then.
 */
#include "run/NonGravity.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "run/PlayOnce.h"

namespace {
const platform::Registration<NonGravity> registration("NonGravity", [](auto& t) {
  t.field("ForceAdd", &NonGravity::ForceAdd);
  t.field("ForceVel", &NonGravity::ForceVel);
  t.field("ForceRot", &NonGravity::ForceRot);
  t.field("Sound", &NonGravity::Sound);
  t.field("ForceVelDoing", &NonGravity::ForceVelDoing);
  t.field("ForceRotDoing", &NonGravity::ForceRotDoing);
  t.state("OneDoing", &NonGravity::OneDoing);
  t.operation("Doing", &NonGravity::Doing);
  t.operation("OnTouchDown", &NonGravity::OnTouchDown);
});
}  // namespace

void NonGravity::onStart() {
  if (!ForceAdd) return;
  if (auto* body = object().getComponent<platform::Rigidbody>()) {
    body->setKinematic(false);
    body->setVelocity(ForceVel);
    body->setAngularVelocity(ForceRot);
  }
  ForceAdd = false;
}

void NonGravity::Doing() {
  // OneDoing is never cleared here, so further taps change nothing.
  if (OneDoing) return;
  OneDoing = true;
  if (auto* body = object().getComponent<platform::Rigidbody>()) {
    body->setKinematic(false);
    // Adding keeps the drift: a body moving at (0, 0, 2) with ForceVelDoing (0, 1, 0) goes on at
    // (0, 1, 2).
    body->setVelocity(body->velocity() + ForceVelDoing);
    body->setAngularVelocity(body->angularVelocity() + ForceRotDoing);
  }
  playOnce(audioSourceOf(&object()), Sound);
}
