/*
 * Passes an arriving camera on to the CameraAnimation found on Cam; without ThisRotation, Cam or
 * that component, arrive() quietly does nothing.
 */
#include "course/TriggerOther.h"

#include "course/CameraAnimation.h"
#include "names/Tags.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
const platform::Registration<TriggerOther> registration("TriggerOther", [](auto& t) {
  t.field("ThisRotation", &TriggerOther::ThisRotation);
  t.field("Cam", &TriggerOther::Cam);
  t.field("Angle", &TriggerOther::Angle);
  t.field("AngleSpeed", &TriggerOther::AngleSpeed);
});
}  // namespace

void TriggerOther::onTriggerEnter(platform::Collider& other) {
  platform::Rigidbody* body = other.attachedRigidbody();
  // A collider may sit on a child with another tag, so the attached body's object is judged when
  // there is one.
  const platform::SceneObject& entering = body ? body->object() : other.object();
  if (entering.tag() == names::tag::Camera) arrive();
}

void TriggerOther::arrive() {
  if (!ThisRotation || !Cam) return;
  auto* flight = Cam->getComponent<CameraAnimation>();
  if (!flight) return;
  // Both values are stored before Rotate() is called, so the roll can start with them.
  flight->ReservRotate = static_cast<float>(Angle);
  flight->RotateSpeed = AngleSpeed;
  flight->Rotate();
}
