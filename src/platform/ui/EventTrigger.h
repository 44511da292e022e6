#pragma once
// Binds pointer events of its object (down, up, click, enter, exit) to component operations in
// content, and to callbacks added in code. In a content file:
//
//   {"type": "EventTrigger", "triggers": [
//     {"event": "pointerDown", "calls": [{"target": "tile", "component": "LevelItem",
//                                         "operation": "TouchDown"}]}]}
//
// Entries run in the order they were added (content first, then code), each only for its event.

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"

namespace platform {

struct EventTriggerEntry {
  PointerEventType event = PointerEventType::PointerClick;
  UiEvent calls;
};

class EventTrigger : public Component, public PointerHandler {
 public:
  std::vector<EventTriggerEntry> triggers;

  // Appends an entry run for `event` (not copied with the object).
  void addListener(PointerEventType event, std::function<void()> callback);
  // Runs every entry of that event, as a pointer event would.
  void fire(PointerEventType event);

  void onPointerDown(const PointerEvent&) override { fire(PointerEventType::PointerDown); }
  void onPointerUp(const PointerEvent&) override { fire(PointerEventType::PointerUp); }
  void onPointerClick(const PointerEvent&) override { fire(PointerEventType::PointerClick); }
  void onPointerEnter(const PointerEvent&) override { fire(PointerEventType::PointerEnter); }
  void onPointerExit(const PointerEvent&) override { fire(PointerEventType::PointerExit); }

 private:
  struct Listener {
    PointerEventType event;
    std::function<void()> callback;
  };
  std::vector<Listener> listeners_;
};

template <>
struct FieldTraits<EventTriggerEntry> {
  static constexpr const char* kind = "trigger";
  static void read(const Json& j, EventTriggerEntry& out, LoadContext& ctx);
  static Json write(const EventTriggerEntry& entry);
  static void remap(EventTriggerEntry& entry, const RefRemap& map) {
    FieldTraits<UiEvent>::remap(entry.calls, map);
  }
};

}  // namespace platform
