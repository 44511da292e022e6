#pragma once
// Numbered pointer-event registrations in one table: each registration gets the next number
// (the first of a process is 1; numbers are never reused), an entry on the object's event
// trigger that sends that number, and the action in the table. Removing a number from the table
// leaves the trigger entry in place; its event then does nothing.

#include <functional>
#include <map>

#include "platform/ui/PointerEvent.h"

namespace platform {
class SceneObject;
}

namespace HomeTools::Handling {

class PointerTriggerHandling {
 public:
  using Action = std::function<void()>;

  static inline std::map<int, Action> messengerCollector;
  static inline int globalId = 0;

  // Registers the action for pointer events of `kind` on the object; returns its number.
  static int AddPointerTrigger(platform::SceneObject& object, platform::PointerEventType kind,
                               Action action);
  // Adds number → action; false (and nothing changes) when the number is taken.
  static bool AddMember(Action action, int message);
  static void RemoveMember(int message);
  // Calls the action of that number; a number not in the table does nothing.
  static void SendMessage(int message);
};

}  // namespace HomeTools::Handling
