#pragma once
// The engine module that drives animation players: in the animate step of every frame (after the
// per-frame hooks and routines, before the after-frame hooks) it advances each enabled player on
// an active object by the frame's game time and writes its pose.

#include <cstddef>
#include <vector>

#include "platform/core/EngineModule.h"

namespace platform {

class Animation;
class Engine;

class AnimationSystem : public EngineModule {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}

  void animate(float dt) override;

  // Players add themselves when enabled and leave when disabled or destroyed.
  void add(Animation& player);
  void remove(Animation& player);
  std::size_t playerCount() const;

  Engine& engine() const { return engine_; }

 private:
  Engine& engine_;
  std::vector<Animation*> players_;  // removed ones become null until the end of animate()
  bool animating_ = false;
};

}  // namespace platform
