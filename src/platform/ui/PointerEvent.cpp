/*
 * Maps pointer event types to their content names and back. The parser compares against
 * pointerEventName(), so the spelling lives in one place.
 */
#include "platform/ui/PointerEvent.h"

namespace platform {

const char* pointerEventName(PointerEventType type) {
  switch (type) {
    case PointerEventType::PointerDown:
      return "pointerDown";
    case PointerEventType::PointerUp:
      return "pointerUp";
    case PointerEventType::PointerClick:
      return "pointerClick";
    case PointerEventType::PointerEnter:
      return "pointerEnter";
    case PointerEventType::PointerExit:
      return "pointerExit";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

// Matching is exact and case-sensitive. A new enumerator has to be added to this list as well as
// to the switch, or its name will not parse.
std::optional<PointerEventType> parsePointerEvent(std::string_view name) {
  for (PointerEventType t :
       {PointerEventType::PointerDown, PointerEventType::PointerUp, PointerEventType::PointerClick,
        PointerEventType::PointerEnter, PointerEventType::PointerExit}) {
    if (name == pointerEventName(t)) return t;
  }
  return std::nullopt;
}

}  // namespace platform
