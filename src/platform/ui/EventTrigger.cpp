/*
 * Runs the content-bound calls and code listeners of an object for one pointer event, and converts
 * the content entries from and to JSON. The pointer overrides in the header all lead to fire(),
 * which filters both lists by event type. Reading checks an entry's keys and event name, then
 * leaves its call list to the UiEvent traits.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace platform {

namespace {
const Registration<EventTrigger> registration("EventTrigger", [](auto& t) {
  t.field("triggers", &EventTrigger::triggers);
});
}  // namespace

void EventTrigger::addListener(PointerEventType event, std::function<void()> callback) {
  // An empty std::function is dropped here, since calling it in fire() would throw.
  if (callback) listeners_.push_back({event, std::move(callback)});
}

void EventTrigger::fire(PointerEventType event) {
  // The owner text ends up in the warnings of UiEvent::invoke, so a failed call can be traced to
  // this object and event.
  const std::string owner = "EventTrigger '" + object().name() + "' " + pointerEventName(event);
  for (const EventTriggerEntry& entry : triggers) {
    if (entry.event == event) entry.calls.invoke(engine(), owner);
  }
  // Copied: a callback may add listeners.
  const std::vector<Listener> now = listeners_;
  // A listener added by a callback therefore first runs at the next fire().
  for (const Listener& l : now) {
    if (l.event == event) l.callback();
  }
}

void FieldTraits<EventTriggerEntry>::read(const Json& j, EventTriggerEntry& out, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("event") || !j.contains("calls"))
    ctx.fail("an entry is {\"event\": \"pointerDown\", \"calls\": [...]}");
  for (auto it = j.begin(); it != j.end(); ++it) {
    // "comment" is accepted but not stored, so write() does not bring it back.
    if (it.key() != "event" && it.key() != "calls" && it.key() != "comment")
      ctx.fail("unknown key '" + it.key() + "' (an entry has event and calls)");
  }
  const Json& e = j["event"];
  // A non-string event becomes nullopt too, so one message covers both a wrong type and an unknown
  // name.
  const auto type = e.is_string() ? parsePointerEvent(e.get<std::string>()) : std::nullopt;
  if (!type)
    ctx.fail("\"event\" is one of pointerDown, pointerUp, pointerClick, pointerEnter, pointerExit");
  out.event = *type;
  // Errors inside the call list are then reported under ".calls"; the pop must match this push.
  ctx.pushPath(".calls");
  FieldTraits<UiEvent>::read(j["calls"], out.calls, ctx);
  ctx.popPath();
}

Json FieldTraits<EventTriggerEntry>::write(const EventTriggerEntry& entry) {
  return {{"event", pointerEventName(entry.event)},
          {"calls", FieldTraits<UiEvent>::write(entry.calls)}};
}

}  // namespace platform
