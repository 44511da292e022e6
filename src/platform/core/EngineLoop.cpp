// The engine's frame loop, in the fixed order of EngineModule.h, and life events.

#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "platform/core/Behaviour.h"
#include "platform/storage/Settings.h"

namespace platform {

template <class Hook>
void Engine::forBehaviours(Hook hook, std::uint8_t quietBit, const char* what) {
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    if (behaviours_[i].quiet & quietBit) continue;
    Behaviour* b = behaviours_[i].behaviour;
    if (!b || !b->started_ || !b->enabled_ || !b->object_->activeInHierarchy_) continue;
    try {
      CodeScope scope(*b);
      hook(*b);
      // Indexed again: the hook may have added behaviours (and moved the list).
      behaviours_[i].quiet |= b->quietHooks_ & quietBit;
    } catch (const std::exception& e) {
      log_.error(b->typeName() + " on '" + b->object_->name_ + "' failed in " + what + ": " +
                 e.what());
    }
  }
}

void Engine::runStarts() {
  if (pendingStart_.empty()) return;
  // One pass over those waiting now, in order; behaviours created by these starts wait for the
  // next pass, after any that keep waiting (disabled, or on an inactive object). Linear in the
  // list: a behaviour unregistered meanwhile is nulled in it, not searched for at each step.
  starting_.swap(pendingStart_);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < starting_.size(); ++i) {
    Behaviour* b = starting_[i];
    if (!b) continue;
    if (b->started_ || !b->isActiveAndEnabled()) {
      starting_[i] = nullptr;
      starting_[kept++] = b;
      continue;
    }
    starting_[i] = nullptr;
    b->started_ = true;
    try {
      CodeScope scope(*b);
      b->onStart();
    } catch (const std::exception& e) {
      log_.error(b->typeName() + " on '" + b->object_->name_ +
                 "' failed in its first frame: " + e.what());
    }
  }
  starting_.resize(kept);
  std::erase(starting_, nullptr);  // kept ones unregistered by a later start
  starting_.insert(starting_.end(), pendingStart_.begin(), pendingStart_.end());
  pendingStart_.swap(starting_);
  starting_.clear();
}

namespace {
double msSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
}  // namespace

void Engine::runFixedStep() {
  const auto t0 = std::chrono::steady_clock::now();
  time_.inFixedStep_ = true;
  time_.deltaTime_ = static_cast<float>(Time::kFixedStep);
  forBehaviours([](Behaviour& b) { b.onFixedUpdate(); }, Behaviour::kQuietFixedUpdate,
                "a physics step");
  for (auto& m : modules_) m->physicsStep(static_cast<float>(Time::kFixedStep));
  scheduler_.resumeFixedStep();
  time_.fixedTime_ += Time::kFixedStep;
  ++time_.stepCount_;
  time_.inFixedStep_ = false;
  const double ms = msSince(t0);
  timings_.lastStepMs = ms;
  timings_.maxStepMs = std::max(timings_.maxStepMs, ms);
  timings_.totalStepMs += ms;
  ++timings_.steps;
}

void Engine::frame(double realSeconds) {
  const auto t0 = std::chrono::steady_clock::now();
  const double dt = std::clamp(realSeconds, 0.0, Time::kMaxFrame);
  const double scaled = dt * time_.timeScale_;
  ++time_.framesBegun_;
  log_.setFrame(time_.frameCount_);

  // (1) input, then the first-frame hooks of everything created since the last frame.
  for (auto& m : modules_) m->beginFrame();
  runStarts();

  // (2) fixed physics steps as scaled time demands.
  time_.accumulator_ += scaled;
  while (time_.accumulator_ + 1e-9 >= Time::kFixedStep) {
    time_.accumulator_ -= Time::kFixedStep;
    runFixedStep();
  }

  // Game time for this frame.
  time_.time_ += scaled;
  time_.unscaledTime_ += dt;
  time_.deltaTime_ = static_cast<float>(scaled);
  time_.unscaledDelta_ = static_cast<float>(dt);

  // (3) taps.
  for (auto& m : modules_) m->afterPhysics();

  // (4) per-frame work.
  forBehaviours([](Behaviour& b) { b.onUpdate(); }, Behaviour::kQuietUpdate, "a frame");
  scheduler_.resumeFrame();
  for (auto& m : modules_) m->animate(static_cast<float>(scaled));
  forBehaviours([](Behaviour& b) { b.onLateUpdate(); }, Behaviour::kQuietLateUpdate,
                "after a frame");
  processDestroys();
  sceneManager_.processChanges();
  compactBehaviours();

  // (5) draw, (6) end of frame.
  for (auto& m : modules_) m->draw();
  scheduler_.resumeEndOfFrame();
  processDestroys();
  compactBehaviours();
  for (auto& m : modules_) m->endFrame();
  if (settings_->dirty()) settings_->commit();
  ++time_.frameCount_;
  const double ms = msSince(t0);
  timings_.lastFrameMs = ms;
  timings_.maxFrameMs = std::max(timings_.maxFrameMs, ms);
  timings_.totalFrameMs += ms;
  ++timings_.frames;
}

void Engine::postLifeEvent(LifeEvent event) {
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i].behaviour;
    if (!b || !b->object_->activeInHierarchy_) continue;
    try {
      b->onLifeEvent(event);
    } catch (const std::exception& e) {
      log_.error(b->typeName() + " failed on a life event: " + e.what());
    }
  }
  for (auto& m : modules_) m->lifeEvent(event);
  settings_->commit();
  if (event == LifeEvent::Quit) quitRequested_ = true;
}

}  // namespace platform
