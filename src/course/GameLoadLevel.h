#pragma once
// A scene change with a fade, bound to buttons of level scenes: LoadScene fades the level's
// GameBlackout to black and then LoadLevel replaces every loaded scene by `sceneName`. Without a
// cover in the scene it loads at once. However often it is pressed, one load is issued.

#include <string>

#include "platform/core/Behaviour.h"

class GameLoadLevel : public platform::Behaviour {
 public:
  std::string sceneName;

  void LoadScene();
  void LoadLevel();

 private:
  bool loading_ = false;
};
