/*
 * Turns the engine's input into one shared static sample, told apart by three cases: no touch, the
 * first sample of a touch, and a touch that goes on. A second Update in the same frame would take
 * a new touch for one that goes on.
 */
#include "toolkit/input/InputHS.h"

#include "platform/input/Input.h"

namespace HomeTools::Input {

bool InputHS::Touched(const platform::Input& input) {
  if constexpr (device) {
    return input.touchCount() > 0;
  } else {
    return input.mouseButton(0);
  }
}

void InputHS::Update(const platform::Input& input) {
  PositionHandling(input);
}

void InputHS::PositionHandling(const platform::Input& input) {
  const bool touched = Touched(input);
  if (touched && touchedLastFrame) {
    if constexpr (device) {
      DeltaMove = DeltaOfTouches(input);
    } else {
      // TouchPosition still holds the previous sample here, so the delta must be taken before
      // CalculateTouchPosition overwrites it.
      DeltaMove = input.pointerPosition() - TouchPosition;
    }
    CalculateTouchPosition(input);
    // touchedLastFrame is already true on this path and needs no store.
    return;
  }
  if (touched) {
    // The first sample of a touch: DeltaMove is still zero from the samples without a touch.
    CalculateTouchPosition(input);
  } else {
    TouchPosition = {0.0f, 0.0f};
    DeltaMove = {0.0f, 0.0f};
  }
  touchedLastFrame = touched;
}

glm::vec2 InputHS::DeltaOfTouches(const platform::Input& input) {
  const auto& touches = input.touches();
  if (touches.empty()) return {0.0f, 0.0f};
  glm::vec2 sum{0.0f, 0.0f};
  for (const platform::Touch& t : touches) sum += t.deltaPosition;
  // With two fingers moving 10 and 20 pixels right, the result is 15, not 30.
  return sum / static_cast<float>(touches.size());
}

void InputHS::CalculateTouchPosition(const platform::Input& input) {
  if constexpr (!device) {
    TouchPosition = input.pointerPosition();
  } else if (input.touchCount() <= 0) {
    TouchPosition = {0.0f, 0.0f};
  } else {
    TouchPosition = input.touches()[0].position;
  }
}

}  // namespace HomeTools::Input
