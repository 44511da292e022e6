#pragma once
// Binds plain callbacks to pointer events of one scene object through numbered registrations
// (PointerTriggerHandling). `id` is the number of the latest registration made through it.

#include <functional>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/PointerEvent.h"

namespace HomeTools::Handling {

class HandleObject {
 public:
  explicit HandleObject(platform::SceneObject& handledObject) : handledObject_(handledObject) {}

  int id = 0;

  // The wrapped object (null once it is destroyed).
  platform::SceneObject* HandledObject() const { return handledObject_.get(); }

  // Registers the action for pointer events of that kind on the object; `id` becomes its number.
  void AddEvent(platform::PointerEventType kind, std::function<void()> action);
  // Removes the registration numbered `id` and destroys the wrapped object.
  void Dispose();

 private:
  platform::Ref<platform::SceneObject> handledObject_;
};

}  // namespace HomeTools::Handling
