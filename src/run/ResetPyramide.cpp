#include "run/ResetPyramide.h"

#include "platform/core/ComponentRegistry.h"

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
    t->setLocalPosition({0, 0, 0});
    t->setLocalEulerAngles({0, 0, 0});
  }
  // A set chosen again restarts its freeze timer.
  stopRoutine("Physics_false");
  startRoutine(Physics_false(), "Physics_false");
}

platform::Routine ResetPyramide::Physics_false() {
  co_await platform::waitSeconds(5);
}
