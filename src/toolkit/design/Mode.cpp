/*
 * Computes a single step from the values passed in and keeps no state between calls.
 */
#include "toolkit/design/Mode.h"

#include <algorithm>
#include <cmath>

namespace HomeTools::Source::Design {

float MoveMarker(float current, float target, float speed, Mode mode) {
  if (mode == Mode::Lerp) return current + (target - current) * std::clamp(speed, 0.0f, 1.0f);
  // Landing on the target when it is within one step prevents overshoot: 0.9 toward 1 at speed
  // 0.25 gives 1, not 1.15.
  if (std::fabs(current - target) <= speed) return target;
  return current < target ? current + speed : current - speed;
}

}  // namespace HomeTools::Source::Design
