/*
 * Maps each life event to a short lower-case label with static lifetime.
 */
#include "platform/core/LifeEvent.h"

namespace platform {

const char* lifeEventName(LifeEvent event) {
  switch (event) {
    case LifeEvent::FocusLost:
      return "focus lost";
    case LifeEvent::FocusGained:
      return "focus gained";
    case LifeEvent::Paused:
      return "paused";
    case LifeEvent::Resumed:
      return "resumed";
    case LifeEvent::Quit:
      return "quit";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

}  // namespace platform
