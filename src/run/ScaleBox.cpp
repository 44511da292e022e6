/*
 * Throws the box on the first tap and then shrinks it step by step. Doing sets Do to 1, and from
 * then on onFixedUpdate lowers the scale and the glow at each physics step.
 */
#include "run/ScaleBox.h"

#include "platform/anim/Animation.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "run/PlayOnce.h"

namespace {
const platform::Registration<ScaleBox> registration("ScaleBox", [](auto& t) {
  t.field("Glow", &ScaleBox::Glow);
  t.field("ScaleEnd", &ScaleBox::ScaleEnd);
  t.field("speedScale", &ScaleBox::speedScale);
  t.field("speedParticle", &ScaleBox::speedParticle);
  t.field("AddForce", &ScaleBox::AddForce);
  t.field("AddRotation", &ScaleBox::AddRotation);
  t.field("Sound", &ScaleBox::Sound);
  t.state("Do", &ScaleBox::Do);
  t.state("One", &ScaleBox::One);
  t.operation("Doing", &ScaleBox::Doing);
});
}  // namespace

void ScaleBox::Doing() {
  // One drops to false after the first throw, so a later tap cannot reset the velocities.
  if (!One) return;
  Do = 1;
  if (auto* player = object().getComponent<platform::Animation>()) player->stop();
  if (auto* body = object().getComponent<platform::Rigidbody>()) {
    body->setKinematic(false);
    body->setVelocity(AddForce);
    body->setAngularVelocity(AddRotation);
  }
  playOnce(audioSourceOf(&object()), Sound);
  One = false;
}

void ScaleBox::onFixedUpdate() {
  if (Do != 1) return;
  glm::vec3 s = transform().localScale();
  // Each axis stops by itself once at or below its target, and may pass it by less than one step:
  // 0.205 with a target of 0.2 and a step of 0.01 ends at 0.195. An axis that starts smaller is
  // not enlarged.
  for (int i = 0; i < 3; ++i)
    if (s[i] > ScaleEnd[i]) s[i] -= speedScale;
  transform().setLocalScale(s);
  if (platform::ParticleSystem* glow = Glow.get()) {
    if (glow->startSpeed > 0) glow->startSpeed -= speedParticle;
    if (glow->startSize > 0) glow->startSize -= speedParticle;
  }
}
