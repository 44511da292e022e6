/*
 * Resolves the wrapped object on each call, as it may be gone by then: AddEvent then leaves id
 * unchanged, while Dispose still removes the table entry.
 */
#include "toolkit/input/HandleObject.h"

#include "toolkit/input/PointerTriggerHandling.h"

namespace HomeTools::Handling {

void HandleObject::AddEvent(platform::PointerEventType kind, std::function<void()> action) {
  platform::SceneObject* object = handledObject_.get();
  if (!object) return;
  id = PointerTriggerHandling::AddPointerTrigger(*object, kind, std::move(action));
}

void HandleObject::Dispose() {
  PointerTriggerHandling::RemoveMember(id);
  if (platform::SceneObject* object = handledObject_.get()) object->destroy();
}

}  // namespace HomeTools::Handling
