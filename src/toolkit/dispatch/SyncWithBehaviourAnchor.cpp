/*
 * Each update of the component runs one pass over the anchor's own observer list, so observers
 * registered here are driven by this object and not by the dispatcher.
 */
#include "toolkit/dispatch/SyncWithBehaviourAnchor.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace HTools {

namespace {
const platform::Registration<SyncWithBehaviourAnchor> registration("SyncWithBehaviourAnchor",
                                                                   nullptr);
}

void SyncWithBehaviourAnchor::RemoveObserver(IBehaviorSync* behavior) {
  observers.remove(behavior);
}

void SyncWithBehaviourAnchor::onUpdate() {
  observers.runPass(engine().log(), lifeToken());
}

}  // namespace HTools
