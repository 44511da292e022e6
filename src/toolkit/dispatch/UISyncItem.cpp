/*
 * Ties the component to the dispatcher: creation adds it as an observer, and Dispose looks the
 * dispatcher up again through Instance to take it out.
 */
#include "toolkit/dispatch/UISyncItem.h"

#include "platform/core/ComponentRegistry.h"
#include "toolkit/dispatch/SyncWithBehaviour.h"

namespace HTools {

namespace {
const platform::Registration<UISyncItem> registration("UISyncItem", [](auto& t) {
  t.operation("Dispose", &UISyncItem::Dispose);
});
}

void UISyncItem::onCreate() {
  SyncWithBehaviour::Instance(engine()).AddObserver(this);
}

void UISyncItem::Dispose() {
  SyncWithBehaviour::Instance(engine()).RemoveObserver(this);
}

}  // namespace HTools
