/*
 * Runs optional effects when a collider tagged Listener or Camera enters, each behind its own
 * flag. A flag is cleared before its effect is tried, so a missing target goes to missingReference
 * on that entry and is not tried again. One entry can run several effects, in the order written:
 * the kinematic flip comes before push(), so the push meets the body in its new mode. The delayed
 * move started by onStart is independent of the trigger.
 */
#include "course/TriggerActions.h"

#include "names/Tags.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "run/BaseSystem.h"
#include "run/MissingReference.h"

namespace {
const platform::Registration<TriggerActions> registration("TriggerActions", [](auto& t) {
  t.field("MainObject", &TriggerActions::MainObject);
  t.field("changeIsKinematic", &TriggerActions::changeIsKinematic);
  t.field("useForce", &TriggerActions::useForce);
  t.field("NoRandom", &TriggerActions::NoRandom);
  t.field("forceVelocity", &TriggerActions::forceVelocity);
  t.field("forceTorque", &TriggerActions::forceTorque);
  t.field("forceRelativeTorque", &TriggerActions::forceRelativeTorque);
  t.field("new_pos", &TriggerActions::new_pos);
  t.field("timeAStart", &TriggerActions::timeAStart);
  t.field("newPosition", &TriggerActions::newPosition);
  t.field("Use_anim", &TriggerActions::Use_anim);
  t.field("AnimationOnObject", &TriggerActions::AnimationOnObject);
  t.field("Use_audio", &TriggerActions::Use_audio);
  t.field("Use_rf", &TriggerActions::Use_rf);
  t.field("Distance", &TriggerActions::Distance);
  t.field("Use_sCR", &TriggerActions::Use_sCR);
  t.field("speedCamRot", &TriggerActions::speedCamRot);
  t.state("ParentOfCamera", &TriggerActions::ParentOfCamera);
  t.state("Pyramides", &TriggerActions::Pyramides);
  t.state("Modules", &TriggerActions::Modules);
});

// Works on position() and changes z only; an empty object is skipped. With a distance of 200, an
// object at z 250 ends at z 50.
void shiftBack(platform::SceneObject* o, float distance) {
  if (!o) return;
  glm::vec3 p = o->transform().position();
  p.z -= distance;
  o->transform().setPosition(p);
}
}  // namespace

void TriggerActions::onStart() {
  // The lookup depends on Use_rf as it stands at start. If the flag were set later, these
  // references would not be filled here and recentre() would report them.
  if (Use_rf) {
    ParentOfCamera = engine().find("Parent of Camera");
    Pyramides = engine().find("Pyramides");
    Modules = engine().find("Modules");
  }
  if (new_pos) startRoutine(moveLater(), "moveLater");
}

platform::Routine TriggerActions::moveLater() {
  // MainObject is read only after the wait, so what counts is whether it is set when the time is
  // up.
  co_await platform::waitSeconds(timeAStart);
  if (MainObject)
    MainObject->transform().setLocalPosition(newPosition);
  else
    missingReference(*this, "MainObject");
}

void TriggerActions::onTriggerEnter(platform::Collider& other) {
  const std::string& tag = other.object().tag();
  // The tag is that of the collider's own object, not of a body it may be attached to.
  if (tag != names::tag::Listener && tag != names::tag::Camera) return;
  platform::SceneObject* main = MainObject.get();
  // Shared by the kinematic flip and the push; null when MainObject is empty or has no rigid body.
  platform::Rigidbody* body = main ? main->getComponent<platform::Rigidbody>() : nullptr;
  if (changeIsKinematic) {
    // The effect is a toggle, so a second run would undo the first; clearing the flag prevents
    // that.
    changeIsKinematic = false;
    if (body)
      body->setKinematic(!body->isKinematic());
    else
      missingReference(*this, "MainObject's rigid body");
  }
  if (Use_rf) {
    Use_rf = false;
    recentre();
  }
  if (useForce) {
    useForce = false;
    if (body)
      push();
    else
      missingReference(*this, "MainObject's rigid body");
  }
  if (Use_anim) {
    Use_anim = false;
    auto* player = main ? main->getComponent<platform::Animation>() : nullptr;
    if (player)
      player->play(AnimationOnObject);
    else
      missingReference(*this, "MainObject's animation player");
  }
  if (Use_audio) {
    Use_audio = false;
    auto* source = main ? main->getComponent<platform::AudioSource>() : nullptr;
    if (source)
      source->play();
    else
      missingReference(*this, "MainObject's audio source");
  }
  if (Use_sCR) {
    Use_sCR = false;
    // Looked up on entry, not at start, so the camera need not exist before the trigger is
    // reached.
    platform::SceneObject* cam = engine().find("Main Camera");
    auto* run = cam ? cam->getComponent<BaseSystem>() : nullptr;
    if (run)
      run->CamRotation(speedCamRot);
    else
      missingReference(*this, "BaseSystem on \"Main Camera\"");
  }
}

// A missing object is reported but does not stop the others from moving. All are given the same
// distance, so the course and the camera move back together.
void TriggerActions::recentre() {
  const float d = static_cast<float>(Distance);
  if (!ParentOfCamera) missingReference(*this, "\"Parent of Camera\"");
  if (!Modules) missingReference(*this, "\"Modules\"");
  if (!Pyramides) missingReference(*this, "\"Pyramides\"");
  shiftBack(ParentOfCamera.get(), d);
  shiftBack(Modules.get(), d);
  shiftBack(Pyramides.get(), d);
}

// Needs MainObject with a rigid body: both are dereferenced unchecked, and onTriggerEnter makes
// sure of them before calling.
void TriggerActions::push() {
  platform::Rigidbody& body = *MainObject->getComponent<platform::Rigidbody>();
  platform::Random& random = engine().random();
  // Two separate draws let speed and spin vary independently by up to 10 percent. Each factor
  // scales a whole vector, so its direction is kept: (0, 0, 20) with 1.05 becomes (0, 0, 21). With
  // NoRandom nothing is drawn from the shared generator.
  const float r1 = NoRandom ? 1.0f : random.range(0.9f, 1.1f);
  body.setVelocity(forceVelocity * r1);
  const float r2 = NoRandom ? 1.0f : random.range(0.9f, 1.1f);
  body.setAngularVelocity(forceTorque * r2);
  // Not scaled by either factor. It follows setAngularVelocity because that call sets the spin
  // outright, while this one adds to it.
  body.addRelativeTorque(forceRelativeTorque, platform::ForceMode::Impulse);
}
