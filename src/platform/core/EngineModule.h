#pragma once
// A subsystem driven by the engine's frame loop (physics, audio, animation, input, drawing).
// Each hook runs at its fixed place in the frame order:
//   1 beginFrame   input is sampled; the UI marks the fingers it catches
//   2 physicsStep  once per fixed step, after the per-step hooks: simulate, deliver contacts
//   3 afterPhysics tap handlers
//   4 animate      after the per-frame hooks and routines, before the after-frame hooks
//   5 draw
//   6 endFrame     after the end-of-frame routines

#include "platform/core/LifeEvent.h"

namespace platform {

class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void beginFrame() {}
  virtual void physicsStep(float /*dt*/) {}
  virtual void afterPhysics() {}
  virtual void animate(float /*dt*/) {}
  virtual void draw() {}
  virtual void endFrame() {}
  virtual void lifeEvent(LifeEvent /*event*/) {}
};

}  // namespace platform
