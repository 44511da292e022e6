/*
 * Destroys or activates course modules when a collider tagged as the camera enters the volume.
 */
#include "course/ModuleActions.h"

#include "names/Tags.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "run/MissingReference.h"

namespace {
const platform::Registration<ModuleActions> registration("ModuleActions", [](auto& t) {
  t.field("DestroyLast", &ModuleActions::DestroyLast);
  t.field("ActivateNext", &ModuleActions::ActivateNext);
  t.field("DestroyNext", &ModuleActions::DestroyNext);
  t.field("NextModule", &ModuleActions::NextModule);
});
}  // namespace

void ModuleActions::onTriggerEnter(platform::Collider& other) {
  if (other.object().tag() != names::tag::Camera) return;
  if (DestroyLast) {
    if (platform::Transform* parent = transform().parent()) parent->object().destroy();
  }
  // DestroyLast has already taken effect by now; a missing NextModule stops only the actions on
  // the next module.
  if ((DestroyNext || ActivateNext) && !NextModule) {
    missingReference(*this, "NextModule");
    return;
  }
  if (DestroyNext) NextModule->destroy();
  // The reference is tested again because the line above may just have destroyed the module.
  if (ActivateNext && NextModule) NextModule->setActive(true);
}
