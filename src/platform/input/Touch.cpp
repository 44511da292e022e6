/*
 * Converts touch phases to lower-case names and back, with the parser comparing against the name
 * function so both directions share one spelling.
 */
#include "platform/input/Touch.h"

namespace platform {

const char* touchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Stationary:
      return "stationary";
    case TouchPhase::Ended:
      return "ended";
    case TouchPhase::Canceled:
      return "canceled";
  }
  return "?";
}

// The match is exact: "Began" or an empty name gives nullopt.
std::optional<TouchPhase> parseTouchPhase(std::string_view name) {
  for (TouchPhase p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                       TouchPhase::Ended, TouchPhase::Canceled}) {
    if (name == touchPhaseName(p)) return p;
  }
  return std::nullopt;
}

}  // namespace platform
