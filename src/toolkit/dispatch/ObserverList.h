#pragma once
// The registry shared by the dispatcher and its anchors: observers in registration order, the
// snapshot taken after every change, and the per-frame pass.

#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "toolkit/dispatch/IBehaviorSync.h"

namespace platform {
class Log;
}

namespace HTools {

class ObserverList {
 public:
  using Entry = std::shared_ptr<IBehaviorSync::Token>;

  // Appends the observer unless it is listed, calls its Start (every time), rebuilds the snapshot.
  void add(IBehaviorSync& behavior);
  // Removes the observer if listed (null: nothing to remove); rebuilds the snapshot in any case.
  void remove(const IBehaviorSync* behavior);
  bool contains(const IBehaviorSync& behavior) const;

  // One pass: position i runs while i is below the snapshot's length (read again at every step)
  // and updates the observer listed at i now, so an observer removed during the pass moves the
  // ones behind it up (the next one waits a frame) and one added during the pass runs in it.
  // An error thrown by an observer ends the pass for this frame and goes to the error log.
  // `owner` is the life token of the component holding this list (held by value: an observer may
  // destroy that component).
  // Allocates nothing unless an observer fails.
  void runPass(platform::Log& log, std::shared_ptr<platform::LifeToken> owner);

  // Registered observers (entries of destroyed observers read as empty until the next pass).
  const std::vector<Entry>& listed() const { return items; }
  const std::vector<Entry>& snapshot() const { return syncs; }

 private:
  void rebuildSnapshot() { syncs.assign(items.begin(), items.end()); }
  void dropDestroyed();

  std::vector<Entry> items;
  std::vector<Entry> syncs;
};

}  // namespace HTools
