#pragma once
// Pumps the window's SDL events at the start of each frame (before input is sampled): window
// changes, fingers, mouse and keys for the input module, quitting, and the app's life events.

#include "platform/core/EngineModule.h"

namespace platform {
class Engine;
}

namespace app {

class EventPump : public platform::EngineModule {
 public:
  explicit EventPump(platform::Engine& engine) : engine_(engine) {}
  void beginFrame() override;

 private:
  platform::Engine& engine_;
};

}  // namespace app
