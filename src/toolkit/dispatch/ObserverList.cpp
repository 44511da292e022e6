/*
 * Keeps frame observers in registration order and calls them once per pass. Each add or remove
 * edits items and then copies it to syncs; runPass takes its length from syncs and the observer
 * from items, so changes made during an Update take effect within the same pass. Entries share the
 * observers' tokens, so a destroyed observer reads as null until the next pass drops it.
 */
#include "toolkit/dispatch/ObserverList.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace HTools {

void ObserverList::add(IBehaviorSync& behavior) {
  if (!contains(behavior)) items.push_back(behavior.syncToken());
  // Runs after listing and before the snapshot, so an observer that removes itself in Start stays
  // removed.
  behavior.Start();
  rebuildSnapshot();
}

void ObserverList::remove(const IBehaviorSync* behavior) {
  if (behavior) {
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const Entry& e) { return e->target == behavior; });
    if (it != items.end()) items.erase(it);
  }
  rebuildSnapshot();
}

bool ObserverList::contains(const IBehaviorSync& behavior) const {
  return std::any_of(items.begin(), items.end(),
                     [&](const Entry& e) { return e->target == &behavior; });
}

void ObserverList::dropDestroyed() {
  // Only between passes, so positions never shift under a running pass. Shrinking keeps the
  // vectors' storage: nothing is allocated.
  const auto dead = [](const Entry& e) { return e->target == nullptr; };
  if (std::none_of(items.begin(), items.end(), dead)) return;
  std::erase_if(items, dead);
  rebuildSnapshot();
}

void ObserverList::runPass(platform::Log& log, std::shared_ptr<platform::LifeToken> owner) {
  dropDestroyed();
  for (std::size_t i = 0; i < syncs.size(); ++i) {
    IBehaviorSync* observer = i < items.size() ? items[i]->target : nullptr;
    if (!observer) continue;
    try {
      observer->Update();
    } catch (const std::exception& e) {
      log.error(std::string("Sync observer failed in Update: ") + e.what());
      return;
    } catch (...) {
      log.error("Sync observer failed in Update");
      return;
    }
    // Must come before the loop condition reads syncs again, since that member may no longer
    // exist.
    if (!owner->object) return;  // the list went with its component
  }
}

}  // namespace HTools
