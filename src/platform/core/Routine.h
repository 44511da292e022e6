#pragma once
// Routines: C++20 coroutines that a behaviour runs across frames.
//
//   platform::Routine BaseSystem::TimeBack(int delEnergy) {
//     ...
//     co_await platform::waitSeconds(0.1f);
//   }
//
// A routine runs its first step at once when started and then resumes at its waits; the engine's
// RoutineScheduler owns every running frame and destroys it when the routine ends or is stopped.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

struct RoutineState;

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return bool(handle_); }
  // Hands the coroutine frame to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Identifies a started routine; stays valid (and reads as not running) after it ends.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

enum class WaitKind { None, Seconds, FixedStep, Frame, EndOfFrame, Until };

struct WaitRequest {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> condition;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Seconds of game time (scaled by the time scale; frozen at time scale 0).
inline WaitRequest waitSeconds(double seconds) {
  return {WaitKind::Seconds, seconds, {}};
}
// Until the end of the next physics step (the current one, when waited on from a per-step hook).
inline WaitRequest waitFixedStep() {
  return {WaitKind::FixedStep, 0, {}};
}
// Until the next frame's routine pass (after the per-frame hooks).
inline WaitRequest waitFrame() {
  return {WaitKind::Frame, 0, {}};
}
// Until the end of this frame, after drawing.
inline WaitRequest waitEndOfFrame() {
  return {WaitKind::EndOfFrame, 0, {}};
}
// Until the condition holds; checked once per frame.
inline WaitRequest waitUntil(std::function<bool()> condition) {
  return {WaitKind::Until, 0, std::move(condition)};
}

}  // namespace platform
