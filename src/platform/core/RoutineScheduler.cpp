/*
 * Runs coroutines across frames, each tracked by one state that remembers what it waits for.
 * Starting one runs it to its first wait; a wait records its kind and a stamp, and the per-step,
 * per-frame and end-of-frame passes later resume entries with an older stamp whose wait has ended.
 * A routine that finishes, throws or is stopped loses its frame in finish(), while its entry stays
 * marked done until compact() sweeps it.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

void WaitRequest::await_suspend(Routine::Handle h) {
  RoutineState* state = h.promise().state;
  state->scheduler->beginWait(*state, *this);
}

// Frames are destroyed directly, not through finish(), so no owner is touched here.
RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) {
    if (!e->done && e->handle) e->handle.destroy();
  }
}

RoutineHandle RoutineScheduler::start(Behaviour& owner, Routine routine, std::string name) {
  if (!routine.valid()) return {};
  std::unique_ptr<RoutineState> state;
  if (spare_.empty()) {
    state = std::make_unique<RoutineState>();
  } else {
    state = std::move(spare_.back());
    spare_.pop_back();
    *state = RoutineState{};
  }
  state->scheduler = this;
  state->handle = routine.release();
  state->handle.promise().state = state.get();
  state->owner = &owner;
  state->id = nextId_++;
  state->name = std::move(name);
  RoutineState& ref = *state;
  entries_.push_back(std::move(state));
  ++owner.liveRoutines_;
  // A raised depth keeps compact() from recycling this state if the routine ends while a nested
  // pass runs.
  ++depth_;
  resume(ref);
  --depth_;
  return RoutineHandle{ref.id};
}

void RoutineScheduler::beginWait(RoutineState& state, const WaitRequest& request) {
  state.wait = request.kind;
  switch (request.kind) {
    case WaitKind::Seconds:
      // With gameTime_ at 2.0, a wait of 0.1 gives 2.1; the stamp still rules out the current
      // frame, even for a wait of 0 seconds.
      state.wakeTime = gameTime_ + request.seconds;
      state.stamp = static_cast<std::uint64_t>(frameCount_);
      break;
    case WaitKind::Frame:
      state.stamp = static_cast<std::uint64_t>(frameCount_);
      break;
    case WaitKind::Until:
      state.condition = request.condition;
      state.stamp = static_cast<std::uint64_t>(frameCount_);
      break;
    case WaitKind::FixedStep:
      // If the counter is 4, the next pass runs as 5 and 4 < 5 lets it resume; a wait begun during
      // pass 5 is stamped 5 and holds until pass 6.
      state.stamp = fixedCounter_;
      break;
    case WaitKind::EndOfFrame:
      state.stamp = endCounter_;
      break;
    case WaitKind::None:
      break;
  }
}

void RoutineScheduler::resume(RoutineState& state) {
  state.resuming = true;
  // Cleared first, because the routine may record a new wait before the handle's resume() returns.
  state.wait = WaitKind::None;
  {
    std::optional<Engine::CodeScope> scope;
    if (state.owner && state.owner->attached()) scope.emplace(*state.owner);
    state.handle.resume();
  }
  state.resuming = false;
  // The pointer is copied out of the promise, since finish() destroys the frame that holds it.
  if (auto error = state.handle.promise().error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      log_.error("Routine '" + state.name + "' failed: " + e.what());
    } catch (...) {
      log_.error("Routine '" + state.name + "' failed");
    }
    finish(state);
    return;
  }
  if (state.handle.done() || state.stopRequested) finish(state);
}

void RoutineScheduler::finish(RoutineState& state) {
  if (state.done) return;
  state.handle.destroy();
  state.handle = {};
  state.done = true;
  state.condition = nullptr;
  if (state.owner) --state.owner->liveRoutines_;
  state.owner = nullptr;
  ++doneCount_;
}

void RoutineScheduler::stop(RoutineHandle handle) {
  for (auto& e : entries_) {
    if (e->id == handle.id && !e->done) {
      // A running frame cannot be destroyed from within itself, so the stop is only noted and
      // resume() finishes it at its next wait or end.
      if (e->resuming) {
        e->stopRequested = true;
      } else {
        finish(*e);
      }
      return;
    }
  }
}

void RoutineScheduler::stopNamed(const Behaviour& owner, const std::string& name) {
  if (owner.liveRoutines_ == 0) return;
  for (auto& e : entries_) {
    if (e->owner == &owner && !e->done && e->name == name) {
      if (e->resuming) {
        e->stopRequested = true;
      } else {
        finish(*e);
      }
    }
  }
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
  if (owner.liveRoutines_ == 0) return;
  for (auto& e : entries_) {
    if (e->owner == &owner && !e->done) {
      if (e->resuming) {
        e->stopRequested = true;
      } else {
        finish(*e);
      }
    }
  }
}

bool RoutineScheduler::running(RoutineHandle handle) const {
  for (const auto& e : entries_) {
    if (e->id == handle.id) return !e->done && !e->stopRequested;
  }
  return false;
}

std::size_t RoutineScheduler::count() const {
  return entries_.size() - doneCount_;
}

template <class Pred>
void RoutineScheduler::pass(std::uint64_t current, Pred ready) {
  ++depth_;
  // The size is taken once, so routines started during the pass are left for a later one.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineState& e = *entries_[i];
    if (e.done || e.resuming || e.stamp >= current) continue;
    if (ready(e)) resume(e);
  }
  --depth_;
  compact();
}

void RoutineScheduler::resumeFixedStep() {
  pass(++fixedCounter_, [](const RoutineState& e) { return e.wait == WaitKind::FixedStep; });
}

void RoutineScheduler::resumeFrame() {
  // A small tolerance so that waits adding up to a whole number of frames end on that frame.
  const double now = gameTime_ + 1e-6;
  pass(static_cast<std::uint64_t>(frameCount_), [now](const RoutineState& e) {
    switch (e.wait) {
      case WaitKind::Frame:
        return true;
      case WaitKind::Seconds:
        return e.wakeTime <= now;
      case WaitKind::Until:
        return !e.condition || e.condition();
      default:
        return false;
    }
  });
}

void RoutineScheduler::resumeEndOfFrame() {
  pass(++endCounter_, [](const RoutineState& e) { return e.wait == WaitKind::EndOfFrame; });
}

void RoutineScheduler::compact() {
  // Sweeps only once at least 64 entries are done and they make up half or more: 64 of 128 is
  // swept, 64 of 129 is not.
  if (depth_ != 0 || doneCount_ < 64 || doneCount_ * 2 < entries_.size()) return;
  constexpr std::size_t kMaxSpare = 256;
  for (std::unique_ptr<RoutineState>& e : entries_) {
    if (e->done && spare_.size() < kMaxSpare) spare_.push_back(std::move(e));
  }
  std::erase_if(entries_, [](const std::unique_ptr<RoutineState>& e) { return !e || e->done; });
  doneCount_ = 0;
}

}  // namespace platform
