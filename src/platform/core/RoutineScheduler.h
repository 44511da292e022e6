#pragma once
// Owns the frames of all running routines and resumes them at the frame-order points where their
// waits end. Entries that start waiting during a pass are never resumed by the same pass.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"

namespace platform {

class Behaviour;
class Log;

class RoutineScheduler;

struct RoutineState {
  RoutineScheduler* scheduler = nullptr;
  Routine::Handle handle;
  Behaviour* owner = nullptr;
  std::uint64_t id = 0;
  std::string name;
  WaitKind wait = WaitKind::None;
  double wakeTime = 0;
  std::function<bool()> condition;
  std::uint64_t stamp = 0;  // pass counter (frame count for frame waits) when the wait began
  bool resuming = false;
  bool stopRequested = false;
  bool done = false;
};

class RoutineScheduler {
 public:
  // Frame waits (next frame, seconds, until) resume in the routine pass of a later frame than
  // the one they began in, so the count of frames begun is read as well as the game time.
  RoutineScheduler(const double& gameTime, const long& frameCount, Log& log)
      : gameTime_(gameTime), frameCount_(frameCount), log_(log) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle start(Behaviour& owner, Routine routine, std::string name);
  void stop(RoutineHandle handle);
  void stopNamed(const Behaviour& owner, const std::string& name);
  void stopAll(const Behaviour& owner);
  bool running(RoutineHandle handle) const;
  std::size_t count() const;

  void resumeFixedStep();
  void resumeFrame();
  void resumeEndOfFrame();

  // Called by an awaiting routine (through WaitRequest).
  void beginWait(RoutineState& state, const WaitRequest& request);

 private:
  void resume(RoutineState& state);
  void finish(RoutineState& state);
  void compact();
  template <class Pred>
  void pass(std::uint64_t current, Pred ready);

  const double& gameTime_;
  const long& frameCount_;
  Log& log_;
  std::vector<std::unique_ptr<RoutineState>> entries_;
  // States of finished routines, reused by the next starts (a routine that starts itself again
  // every step then allocates only its coroutine frame).
  std::vector<std::unique_ptr<RoutineState>> spare_;
  std::uint64_t nextId_ = 1;
  std::uint64_t fixedCounter_ = 0, endCounter_ = 0;
  std::size_t doneCount_ = 0;
  int depth_ = 0;  // nesting of passes/starts; compaction only at depth 0
};

}  // namespace platform
