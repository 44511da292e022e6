#pragma once
// A component that is also a dispatcher observer: it registers itself when it is created. Its Start
// and Update do nothing; scenes use it as a placeholder observer. Once its object is destroyed the
// dispatcher skips it (see IBehaviorSync).

#include "platform/core/Behaviour.h"
#include "toolkit/dispatch/IBehaviorSync.h"

namespace HTools {

class UISyncItem : public platform::Behaviour, public IBehaviorSync {
 public:
  void Start() override {}
  void Update() override {}
  // Unregisters from the dispatcher.
  void Dispose();

 protected:
  void onCreate() override;
};

}  // namespace HTools
