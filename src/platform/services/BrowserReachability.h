#pragma once
// Reachability in the browser: navigator.onLine. Like the desktop's, it only tells "certainly
// offline" from "possibly online"; a browser does not say which kind of network it uses, so
// online counts as a local network. Outside a browser (node) the answer is "not reachable".

#include "platform/services/Reachability.h"

namespace platform {

class BrowserReachability : public Reachability {
 public:
  NetworkReachability status() override;
};

}  // namespace platform
