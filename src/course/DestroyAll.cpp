/*
 * Runs one delayed check at a time: onUpdate raises Rest and starts the routine, and the routine
 * lowers Rest again only when the object stays, which lets a later frame start the next wait.
 */
#include "course/DestroyAll.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"
#include "run/MissingReference.h"

namespace {
const platform::Registration<DestroyAll> registration("DestroyAll", [](auto& t) {
  t.field("Cam_Object", &DestroyAll::Cam_Object);
  t.field("Distance", &DestroyAll::Distance);
  t.state("Rest", &DestroyAll::Rest);
});
}  // namespace

void DestroyAll::onUpdate() {
  if (Rest != 0) return;
  Rest = 1;
  startRoutine(check(), "check");
}

platform::Routine DestroyAll::check() {
  co_await platform::waitSeconds(2);
  platform::SceneObject* cam = Cam_Object.get();
  if (!cam) {
    // Without a camera there is nothing to compare with: stop checking for good.
    missingReference(*this, "Cam_Object");
    co_return;
  }
  // With Distance 20 and the camera at z 100, an object at 79 goes and one at exactly 80 stays.
  if (transform().position().z < cam->transform().position().z - Distance) {
    object().destroy();
    co_return;
  }
  Rest = 0;
}
