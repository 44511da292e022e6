#pragma once
// The update dispatcher: lets plain objects (IBehaviorSync) take part in the frame loop. It calls
// an observer's Start when it is registered and its Update once every frame, in registration
// order. It is made on first use in the scene that is current then and goes with that scene; the
// next use after a scene change makes a new, empty one. Keyed anchors (SyncWithBehaviourAnchor)
// run groups of observers only while their scene object is active.

#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "toolkit/dispatch/IBehaviorSync.h"
#include "toolkit/dispatch/ObserverList.h"
#include "toolkit/dispatch/SyncWithBehaviourAnchor.h"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace HTools {

class SyncWithBehaviour : public platform::Behaviour {
 public:
  // The live dispatcher of the scene new objects go into (the running code's scene, see
  // Engine::sceneForNewObjects); makes a new object "Sync With Behaviour" there (not persistent)
  // when that scene has none. While a level is loaded next to the menu, each has its own, so
  // the level's observers do not go with the menu.
  static SyncWithBehaviour& Instance(platform::Engine& engine);

  // Registers the observer (appended unless listed; Start is called every time) and returns it,
  // so it can be made, registered and kept in one expression. Null does nothing.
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
  // Registers with the anchor of that key; without one, logs "<color=red>No Sync Anchor</color>"
  // and registers with the dispatcher itself.
  template <class T>
  T* AddObserver(T* behavior, int key) {
    static_assert(std::is_base_of_v<IBehaviorSync, T>);
    addKeyed(behavior, key);
    return behavior;
  }
  void RemoveObserver(IBehaviorSync* behavior);
  // Attaches a new anchor to syncObject under anchorKey, unless the key is taken.
  void AddAnchor(platform::SceneObject& syncObject, int anchorKey);

  const ObserverList& observerList() const { return observers; }
  const std::map<int, platform::Ref<SyncWithBehaviourAnchor>>& anchors() const {
    return syncAnchors;
  }

 protected:
  void onUpdate() override;

 private:
  void addKeyed(IBehaviorSync* behavior, int key);

  static platform::Ref<SyncWithBehaviour> instance;             // the one made or returned last
  static std::vector<platform::Ref<SyncWithBehaviour>> others;  // of other loaded scenes
  ObserverList observers;
  std::map<int, platform::Ref<SyncWithBehaviourAnchor>> syncAnchors;
};

}  // namespace HTools
