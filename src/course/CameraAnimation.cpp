/*
 * Each physics step applies the advance chosen in the step before, then works out the next one
 * from the position just reached, so a change of speed shows one step later. The course length
 * comes from SystemKilling at start and stays 0 when the object has none, which leaves the curve
 * sampled at 0.
 */
#include "course/CameraAnimation.h"

#include <cmath>

#include "course/SystemKilling.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace {
const platform::Registration<CameraAnimation> registration("CameraAnimation", [](auto& t) {
  t.field("speed", &CameraAnimation::speed);
  t.field("DoubleSpeed", &CameraAnimation::DoubleSpeed);
  t.field("AnimSpeed", &CameraAnimation::AnimSpeed);
  t.field("Go", &CameraAnimation::Go);
  t.field("OtherDistance", &CameraAnimation::OtherDistance);
  t.field("ReservRotate", &CameraAnimation::ReservRotate);
  t.field("RotateSpeed", &CameraAnimation::RotateSpeed);
  t.state("EndDistance", &CameraAnimation::EndDistance);
  t.state("Cof", &CameraAnimation::Cof);
  t.state("PuskReserve", &CameraAnimation::PuskReserve);
  t.operation("Rotate", &CameraAnimation::Rotate);
});
}  // namespace

void CameraAnimation::onStart() {
  if (const auto* reserve = object().getComponent<SystemKilling>()) {
    EndDistance = reserve->MaxDistance;
  }
}

void CameraAnimation::Rotate() {
  if (PuskReserve == 0) PuskReserve = 1;
}

float CameraAnimation::curveTime(float distance, float courseLength) {
  // The negated test also turns away a NaN length.
  if (!(courseLength > 0)) return 0;
  const float t0 = distance / courseLength;
  // 50 of 200 gives 0.25; at 200 or beyond the result is 0 again, so the curve is read at its
  // start.
  return t0 > 0 && t0 < 1 ? t0 : 0;
}

void CameraAnimation::onFixedUpdate() {
  platform::Transform& t = transform();
  glm::vec3 p = t.position();
  p.z += DoubleSpeed;
  t.setPosition(p);

  if (Go) {
    DoubleSpeed = speed;
  } else {
    Cof = EndDistance > 0 ? (p.z + OtherDistance) / EndDistance : 0;
    DoubleSpeed = speed + AnimSpeed.evaluate(curveTime(p.z + OtherDistance, EndDistance));
  }

  if (PuskReserve == 1) {
    // A roll of 10 at 5 per step turns on two steps; a third clears PuskReserve, and until then
    // Rotate is ignored.
    if (ReservRotate > 0) {
      t.rotate({0, 0, RotateSpeed});
      ReservRotate -= RotateSpeed;
    } else {
      PuskReserve = 0;
    }
  }
}
