#pragma once
// Attaches pointer-event entries with a payload to a scene object's event trigger: when the event
// fires, the entry calls the action with the payload given here (the event's own data is not
// passed on).

#include <functional>
#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/PointerEvent.h"

namespace HomeTools::Handling {

template <class T>
class AddTriggerEvents {
 public:
  // Uses the object's event trigger, attaching one when it has none.
  static void AddPointer(platform::SceneObject& object, platform::PointerEventType pointerType,
                         std::function<void(T)> action, T eventData) {
    platform::EventTrigger* trigger = object.getComponent<platform::EventTrigger>();
    if (!trigger) trigger = &object.addComponent<platform::EventTrigger>();
    AddPointer(*trigger, pointerType, std::move(action), std::move(eventData));
  }
  static void AddPointer(platform::EventTrigger& trigger, platform::PointerEventType pointerType,
                         std::function<void(T)> action, T eventData) {
    trigger.addListener(pointerType, CreateTrigger(std::move(action), std::move(eventData)));
  }
  static std::function<void()> CreateTrigger(std::function<void(T)> action, T eventData) {
    return [action = std::move(action), eventData = std::move(eventData)] {
      if (action) action(eventData);
    };
  }
};

}  // namespace HomeTools::Handling
