/*
 * Splits a registration in two: the trigger entry carries only a number, and the table maps that
 * number to the action. An event reaches its action through SendMessage, so erasing the table
 * entry is enough to silence it.
 */
#include "toolkit/input/PointerTriggerHandling.h"

#include "platform/core/SceneObject.h"
#include "toolkit/input/AddTriggerEvents.h"

namespace HomeTools::Handling {

int PointerTriggerHandling::AddPointerTrigger(platform::SceneObject& object,
                                              platform::PointerEventType kind, Action action) {
  // Counting starts at 1, so the initial id 0 of a HandleObject matches no number handed out here.
  const int number = ++globalId;
  AddTriggerEvents<int>::AddPointer(object, kind, &PointerTriggerHandling::SendMessage, number);
  AddMember(std::move(action), number);
  return number;
}

bool PointerTriggerHandling::AddMember(Action action, int message) {
  return messengerCollector.emplace(message, std::move(action)).second;
}

void PointerTriggerHandling::RemoveMember(int message) {
  messengerCollector.erase(message);
}

void PointerTriggerHandling::SendMessage(int message) {
  auto it = messengerCollector.find(message);
  if (it == messengerCollector.end() || !it->second) return;
  // A copy: the action may remove its own registration (a Dispose from a handler).
  const Action action = it->second;
  action();
}

}  // namespace HomeTools::Handling
