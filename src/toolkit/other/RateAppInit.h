#pragma once
// Opens the rate-this-app panel (template "Prefabs/rate app panel") as a child of its object when
// the network is reachable. Its operations are bound to events in a scene.

#include "platform/core/Behaviour.h"

namespace HomeTools::Source {

class RateAppInit : public platform::Behaviour {
 public:
  // Opens the panel if the platform reaches the internet (carrier data or local network).
  void ConnectionFilter();
  // Records "rated" = 0 in the toolkit's store and opens the panel, hidden, to fade in.
  void StartShowRateApp();
  void StartToRedirect() {}
};

}  // namespace HomeTools::Source
