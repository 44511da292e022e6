#pragma once
// The ray both shooters cast: from the shooter's own camera through a touch (the main camera when
// the shooter's object has none), to the first collider on the shootable layers within reach.

#include <optional>

#include "platform/core/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace ShotRay {

inline std::optional<platform::RaycastHit> cast(const platform::Component& shooter,
                                                const glm::vec2& pixel, float distance,
                                                unsigned layerMask) {
  platform::PhysicsWorld& world = platform::PhysicsWorld::of(shooter.engine());
  std::optional<platform::Ray> ray;
  if (auto* camera = shooter.object().getComponent<platform::Camera>()) {
    ray = camera->screenPointToRay(pixel);
  } else {
    ray = world.screenPointToRay(pixel);
  }
  if (!ray) return std::nullopt;
  return world.raycast(*ray, distance, layerMask);
}

}  // namespace ShotRay
