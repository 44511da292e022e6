#pragma once
// A button that opens its link in the system browser, through the engine's URL opener (which
// refuses anything but web and mail links).

#include <string>

#include "platform/core/Behaviour.h"

class LinkButton : public platform::Behaviour {
 public:
  std::string link;

  void Click();
};
