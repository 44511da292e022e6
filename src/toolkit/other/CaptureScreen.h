#pragma once
// Takes one screenshot when `active` is set (from a scene or a debugger): the next frame clears
// it and asks the renderer for a picture of the next drawn frame at `screenName`.

#include <string>

#include "platform/core/Behaviour.h"

namespace HomeTools::Other {

class CaptureScreen : public platform::Behaviour {
 public:
  std::string screenName = "screenshot.png";
  int quality = 1;  // size multiplier; the renderer writes the drawn size
  bool active = false;

 protected:
  void onUpdate() override;
};

}  // namespace HomeTools::Other
