#pragma once
// An abstract scene entry point: when created (unless the app came through the logo scene) it
// makes sure the persistent holder exists and sets the scene up; then it removes itself.

#include "platform/core/Behaviour.h"

namespace HomeTools {

class EntryPoint : public platform::Behaviour {
 protected:
  virtual void InitComponents() = 0;
  void onCreate() override;
};

}  // namespace HomeTools
