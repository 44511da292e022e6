#pragma once
// The base of game components: per-step, per-frame and contact hooks, plus routines (C++20
// coroutines owned by the behaviour; none resumes after the behaviour is destroyed).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/LifeEvent.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Variant.h"

namespace platform {

class Collider;    // defined by the physics module
struct Collision;  // defined by the physics module

class Behaviour : public Component {
 public:
  Behaviour() = default;
  ~Behaviour() override;

  // Runs the routine's first step now; it then resumes at its waits.
  RoutineHandle startRoutine(Routine routine, std::string name = {});
  // Starts the routine operation registered under `name` for this type (false if none).
  RoutineHandle startRoutine(std::string_view name, const Variant& arg = {});
  void stopRoutine(RoutineHandle handle);
  void stopRoutine(std::string_view name);  // every running routine started under that name
  void stopAllRoutines();
  bool isRunning(RoutineHandle handle) const;

  // Calls the operation registered under `name` after `seconds` of game time.
  void invoke(std::string_view name, float seconds, const Variant& arg = {});
  // Calls a registered operation now; false when the type has no such operation.
  bool callOperation(std::string_view name, const Variant& arg = {});

  bool started() const { return started_; }

  // Hooks, public so the engine's modules (physics, input) can deliver contacts and taps.
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*collision*/) {}
  virtual void onTapped() {}
  // A finger the UI did not catch, on this object's collider: pressed (with the tap), then moved
  // and lifted wherever it goes (these go to the object that got the press). Pixels.
  virtual void onPressed(const glm::vec2& /*pixel*/) {}
  virtual void onDragged(const glm::vec2& /*pixel*/) {}
  virtual void onReleased(const glm::vec2& /*pixel*/) {}
  virtual void onLifeEvent(LifeEvent /*event*/) {}

 protected:
  virtual void onStart() {}
  // The per-step and per-frame hooks. A type that does not override one is not called for it
  // again after the first time (the engine skips the empty hook).
  virtual void onFixedUpdate();
  virtual void onUpdate();
  virtual void onLateUpdate();

 private:
  friend class Engine;
  friend class Lifecycle;
  Routine invokeLater(std::string name, float seconds, Variant arg);

  friend class RoutineScheduler;
  // The per-step and per-frame hooks this type leaves empty, found by calling them once.
  enum : std::uint8_t { kQuietFixedUpdate = 1, kQuietUpdate = 2, kQuietLateUpdate = 4 };
  bool started_ = false;
  std::uint8_t quietHooks_ = 0;
  int liveRoutines_ = 0;
  int updateSlot_ = -1;  // index in the engine's behaviour list
};

}  // namespace platform
