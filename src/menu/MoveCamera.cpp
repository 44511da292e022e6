/*
 * Turns pointer movement into sideways camera movement in fixed steps. Pressing records the
 * pointer's position, each step while held moves the camera by the pointer's travel since the step
 * before, and releasing hands the last step over to a decaying glide. The limits are soft: they
 * damp a drag and pull the camera back after release.
 */
#include "menu/MoveCamera.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace {
const platform::Registration<MoveCamera> registration("MoveCamera", [](auto& t) {
  t.field("CameraTransform", &MoveCamera::CameraTransform);
  t.field("X_Limites", &MoveCamera::X_Limites);
  t.field("convertToWorld", &MoveCamera::convertToWorld);
  t.field("maxDelta", &MoveCamera::maxDelta);
  t.state("Move", &MoveCamera::Move);
  t.state("newDelta", &MoveCamera::newDelta);
  t.state("oldDelta", &MoveCamera::oldDelta);
  t.state("SavedDelta", &MoveCamera::SavedDelta);
  t.operation("TouchStart", &MoveCamera::TouchStart);
  t.operation("TouchEnd", &MoveCamera::TouchEnd);
});
}  // namespace

float MoveCamera::pointerX() const {
  const platform::Input* input = engine().module<platform::Input>();
  return input ? input->pointerPosition().x : 0.0f;
}

void MoveCamera::TouchStart() {
  OldPoint = pointerX();
  oldDelta = 0;
  Move = true;
}

void MoveCamera::TouchEnd() {
  Move = false;
  SavedDelta = newDelta;
  // The glide starts at twice the last drag step; SavedDelta keeps the single step as the measure
  // for where the decay stops.
  oldDelta = 2 * newDelta;
}

void MoveCamera::onFixedUpdate() {
  platform::SceneObject* camera = CameraTransform.get();
  if (!camera) return;
  platform::Transform& t = camera->transform();
  const float x = t.position().x;
  const float left = X_Limites.x, right = X_Limites.y;
  if (Move) {
    const float px = pointerX();
    // With the default factors, 150 pixels in one step give 1.5 units, clamped to 1.
    newDelta = std::clamp((px - OldPoint) * convertToWorld, -maxDelta, maxDelta);
    oldDelta = newDelta;
    OldPoint = px;
    // Resistance grows with the overshoot: 5 units past a limit the camera moves at half the step.
    if (x < left) newDelta *= (10 - (left - x)) / 10;
    if (x > right) newDelta *= (10 - (x - right)) / 10;
    // Negated so that the scene follows the pointer: dragging right moves the camera left.
    t.translate({-newDelta, 0, 0}, platform::Space::World);
    return;
  }
  const float a = SavedDelta * 0.01f;
  if ((oldDelta > 0 && oldDelta > a) || (oldDelta <= 0 && oldDelta < a)) oldDelta *= 0.93f;
  t.translate({-oldDelta, 0, 0}, platform::Space::World);
  glm::vec3 p = t.position();
  // Takes a fifth of the overshoot back per step: 1 unit outside becomes 0.8, then 0.64, apart
  // from the glide.
  if (p.x < left) p.x += (left - p.x) * 0.2f;
  if (p.x > right) p.x -= (p.x - right) * 0.2f;
  t.setPosition(p);
}
