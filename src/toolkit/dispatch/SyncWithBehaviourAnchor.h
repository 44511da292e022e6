#pragma once
// A second, keyed dispatcher on a chosen scene object: its observers run only while that object is
// active and the anchor enabled. Made by SyncWithBehaviour::AddAnchor.

#include <memory>
#include <type_traits>

#include "platform/core/Behaviour.h"
#include "toolkit/dispatch/IBehaviorSync.h"
#include "toolkit/dispatch/ObserverList.h"

namespace HTools {

class SyncWithBehaviourAnchor : public platform::Behaviour {
 public:
  // Registers the observer (Start is called every time) and returns it; null does nothing.
  template <class T>
  T* AddObserver(T* behavior) {
    static_assert(std::is_base_of_v<IBehaviorSync, T>);
    if (behavior) observers.add(*behavior);
    return behavior;
  }
  template <class T>
  std::unique_ptr<T> AddObserver(std::unique_ptr<T> behavior) {
    AddObserver(behavior.get());
    return behavior;
  }
  void RemoveObserver(IBehaviorSync* behavior);

  const ObserverList& observerList() const { return observers; }

 protected:
  void onUpdate() override;

 private:
  ObserverList observers;
};

}  // namespace HTools
