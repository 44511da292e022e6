#pragma once
// Implemented by components that want the UI's pointer events (buttons, event triggers, and game
// behaviours that react to presses). A finger's events go to the nearest object, from the
// catching graphic under it upwards, that carries an enabled PointerHandler; every handler on
// that object is told.
//
//   class PressEffect : public platform::Behaviour, public platform::PointerHandler {
//     void onPointerDown(const platform::PointerEvent&) override { ... }
//   };

#include "platform/ui/PointerEvent.h"

namespace platform {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPointerDown(const PointerEvent& /*event*/) {}
  virtual void onPointerUp(const PointerEvent& /*event*/) {}
  // Lifted over the same object that got the down.
  virtual void onPointerClick(const PointerEvent& /*event*/) {}
  virtual void onPointerEnter(const PointerEvent& /*event*/) {}
  virtual void onPointerExit(const PointerEvent& /*event*/) {}
};

}  // namespace platform
