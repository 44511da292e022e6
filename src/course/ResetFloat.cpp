/*
 * Shifts the rooms and the camera back along z when the camera enters the trigger, and adds the
 * same length to the offsets kept by the finish, the reserve and the flight. onTriggerEnter
 * filters the contact by tag, and recentre does the work once. Both moves and the offsets must use
 * the same DeleteFloat, or the measured distance would jump.
 */
#include "course/ResetFloat.h"

#include "course/CameraAnimation.h"
#include "course/Finish.h"
#include "course/SystemKilling.h"
#include "names/Tags.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
const platform::Registration<ResetFloat> registration("ResetFloat", [](auto& t) {
  t.field("ObjectCam", &ResetFloat::ObjectCam);
  t.field("ObjectRooms", &ResetFloat::ObjectRooms);
  t.field("DeleteFloat", &ResetFloat::DeleteFloat);
  t.field("FinishSend", &ResetFloat::FinishSend);
});

void moveBack(const platform::Ref<platform::SceneObject>& object, float length) {
  if (!object) return;
  platform::Transform& t = object->transform();
  glm::vec3 p = t.position();
  p.z -= length;
  t.setPosition(p);
}
}  // namespace

void ResetFloat::onTriggerEnter(platform::Collider& other) {
  // A collider attached to a rigidbody is judged by the tag of the body's object, not by its own.
  platform::Rigidbody* body = other.attachedRigidbody();
  const platform::SceneObject& entering = body ? body->object() : other.object();
  if (entering.tag() != names::tag::Camera) return;
  recentre();
}

void ResetFloat::recentre() {
  // The trigger is destroyed at the end of the frame; a second contact before then is the same
  // arrival.
  if (done_) return;
  done_ = true;
  moveBack(ObjectRooms, DeleteFloat);
  // With DeleteFloat 500, a camera at z 520 goes to 20 while its reserve offset grows by 500, so
  // their sum is still 520.
  moveBack(ObjectCam, DeleteFloat);
  // Accumulated rather than stored: the same for one recentring, right for more.
  if (Finish* finish = FinishSend ? FinishSend->getComponent<Finish>() : nullptr)
    finish->setResetFloatAdd(finish->ResetFloatAdd() + DeleteFloat);
  if (ObjectCam) {
    if (auto* reserve = ObjectCam->getComponent<SystemKilling>())
      reserve->setResetFloatAdd(reserve->ResetFloatAdd() + DeleteFloat);
    if (auto* flight = ObjectCam->getComponent<CameraAnimation>())
      flight->OtherDistance += DeleteFloat;
  }
  object().destroy();
}
