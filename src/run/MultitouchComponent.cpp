/*
 * Turns new touches into tap messages, at most one per physics step. onCreate takes the ray length
 * from the camera on the same object, and onFixedUpdate asks TouchGate which touch is new, casts a
 * ray through its pixel and taps the object hit.
 */
#include "run/MultitouchComponent.h"

#include "platform/core/Camera.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "run/ShotRay.h"
#include "run/TouchGate.h"

namespace {
const platform::Registration<MultitouchComponent> registration("MultitouchComponent", [](auto& t) {
  t.field("ShotInputLayer", &MultitouchComponent::ShotInputLayer);
  t.state("SaveTouch", &MultitouchComponent::SaveTouch);
  t.state("AccessToTouch", &MultitouchComponent::AccessToTouch);
  t.state("ShotDistance", &MultitouchComponent::ShotDistance);
});
}  // namespace

void MultitouchComponent::onFixedUpdate() {
  platform::Input* input = engine().module<platform::Input>();
  if (!input) return;
  // Fingers the UI caught never tap what lies behind the control.
  const std::vector<platform::Touch>& touches = input->freeTouches();
  // A negative index means there is no new finger in this step; otherwise it indexes touches
  // directly.
  const int fire = TouchGate::newestTouch(SaveTouch, static_cast<int>(touches.size()));
  if (fire < 0 || !AccessToTouch) return;
  const glm::vec2 pixel = touches[static_cast<std::size_t>(fire)].position;
  const std::optional<platform::RaycastHit> hit =
      ShotRay::cast(*this, pixel, ShotDistance, ShotInputLayer.bits);
  if (!hit || !hit->object) return;
  AccessToTouch = true;
  hit->object->sendTapMessage();
}

void MultitouchComponent::onCreate() {
  // The ray stops short of the far plane: a far plane of 1000 gives 900. Without a camera
  // ShotDistance keeps its value.
  if (auto* camera = object().getComponent<platform::Camera>())
    ShotDistance = 0.9f * camera->farClipPlane;
}
