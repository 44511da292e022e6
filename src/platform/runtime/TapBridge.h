#pragma once
// Turns the new touches the UI did not catch into taps on 3D objects (a tap on the pause button
// must not also tap what lies behind it).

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
