#pragma once
// The dispatcher observer that takes the touch sample (InputHS) once per frame. Register it before
// the observers that read the sample, so they see this frame's values.

#include "toolkit/dispatch/IBehaviorSync.h"

namespace platform {
class Engine;
}

namespace HomeTools::Input {

class InputSyncBehaviour : public HTools::IBehaviorSync {
 public:
  explicit InputSyncBehaviour(platform::Engine& engine) : engine_(engine) {}

  void Start() override {}
  // Samples the engine's input (nothing when the engine has no input module).
  void Update() override;
  // Unregisters from the dispatcher.
  void Dispose();

 private:
  platform::Engine& engine_;
};

}  // namespace HomeTools::Input
