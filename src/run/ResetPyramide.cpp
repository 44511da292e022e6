/*
 * Puts a set of shards back in place as moving bodies and later makes them kinematic.
 * ResetPositions starts Physics_false as a named routine, and the name lets the next reset cancel
 * a wait still running.
 */
#include "run/ResetPyramide.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"

namespace {
const platform::Registration<ResetPyramide> registration("ResetPyramide", [](auto& t) {
  t.field("Shards", &ResetPyramide::Shards);
  t.operation("ResetPositions", &ResetPyramide::ResetPositions);
  t.operation("Physics_false", &ResetPyramide::Physics_false);
});
}  // namespace

void ResetPyramide::ResetPositions() {
  for (const auto& shard : Shards) {
    platform::Transform* t = shard.get();
    if (!t) continue;
    if (auto* body = t->object().getComponent<platform::Rigidbody>()) {
      // A shard frozen by an earlier run is still kinematic, so it is released before its leftover
      // motion is cleared.
      body->setKinematic(false);
      body->setVelocity({0, 0, 0});
      body->setAngularVelocity({0, 0, 0});
    }
    // The assembled place of a shard is its parent's origin, without rotation.
    t->setLocalPosition({0, 0, 0});
    t->setLocalEulerAngles({0, 0, 0});
  }
  // A set chosen again restarts its freeze timer instead of freezing early by the old one.
  stopRoutine("Physics_false");
  // Resets at 0 s and 3 s thus freeze the shards at 8 s, not at 5 s.
  startRoutine(Physics_false(), "Physics_false");
}

platform::Routine ResetPyramide::Physics_false() {
  co_await platform::waitSeconds(5);
  for (const auto& shard : Shards) {
    if (platform::Transform* t = shard.get()) {
      if (auto* body = t->object().getComponent<platform::Rigidbody>()) body->setKinematic(true);
    }
  }
}
