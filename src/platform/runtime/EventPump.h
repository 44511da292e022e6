#pragma once
// Pumps the window's SDL events at the start of each frame (before input is sampled): window
// changes, fingers, mouse and keys for the input module, quitting, and the app's life events.

#include "platform/core/EngineModule.h"

namespace platform {

class Engine;

class EventPump : public EngineModule {
 public:
  explicit EventPump(Engine& engine) : engine_(engine) {}
  void beginFrame() override;

 private:
  Engine& engine_;
};

}  // namespace platform
