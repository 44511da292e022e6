#pragma once
// Turns new touches into taps on 3D objects, except the fingers the UI caught (a tap on the pause
// button must not also shoot what lies behind it).

#include "platform/core/EngineModule.h"

namespace platform {

class Engine;

class TapBridge : public EngineModule {
 public:
  explicit TapBridge(Engine& engine) : engine_(engine) {}
  void afterPhysics() override;

 private:
  Engine& engine_;
};

}  // namespace platform
