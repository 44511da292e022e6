// The engine's component lifecycle: creation, enabling, activity, destroys.

#include "platform/core/Engine.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneObserver.h"
#include "platform/core/Transform.h"

namespace platform {

// On a dormant or inactive object nothing runs yet; goLive or refreshActive activates the
// component later.
void Engine::attachLifecycle(Component& c) {
  if (c.object_->live_ && c.object_->activeInHierarchy_) activateComponent(c);
}

// Safe to repeat: created_ lets onCreate run once per component, and live_ keeps onEnable and
// onDisable in pairs.
void Engine::activateComponent(Component& c) {
  if (c.destroyPending_) return;
  if (!c.created_) {
    // Set before the hook, so a re-entrant call cannot create the component twice, and a hook that
    // throws is not tried again.
    c.created_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
      // The slot is the behaviour's index in behaviours_, which lets unregisterBehaviour clear it
      // without a search.
      b->updateSlot_ = static_cast<int>(behaviours_.size());
      behaviours_.push_back(BehaviourSlot{b, 0});
      pendingStart_.push_back(b);
    }
    try {
      CodeScope scope(c);
      c.onCreate();
    } catch (const std::exception& e) {
      log_.error(c.typeName() + " on '" + c.object_->name_ + "' failed when created: " + e.what());
    }
  }
  // Checked after onCreate, which may have disabled the component, deactivated its object or
  // already caused it to be enabled.
  if (c.enabled_ && !c.live_ && c.object_->activeInHierarchy_) {
    c.live_ = true;
    try {
      CodeScope scope(c);
      c.onEnable();
    } catch (const std::exception& e) {
      log_.error(c.typeName() + " on '" + c.object_->name_ + "' failed when enabled: " + e.what());
    }
  }
}

void Engine::deactivateComponent(Component& c) {
  if (c.live_) {
    c.live_ = false;
    try {
      c.onDisable();
    } catch (const std::exception& e) {
      log_.error(c.typeName() + " failed when disabled: " + e.what());
    }
  }
  // Deactivating the object stops the behaviour's routines even if it was disabled;
  // componentEnabledChanged, for the component alone, leaves them running.
  if (auto* b = dynamic_cast<Behaviour*>(&c)) scheduler_.stopAll(*b);
}

void Engine::componentEnabledChanged(Component& c) {
  // Before creation or on an inactive object only the flag matters; activateComponent reads it
  // later.
  if (!c.created_ || !c.object_->live_ || !c.object_->activeInHierarchy_) return;
  if (c.enabled_) {
    activateComponent(c);
  } else if (c.live_) {
    c.live_ = false;
    try {
      c.onDisable();
    } catch (const std::exception& e) {
      log_.error(c.typeName() + " failed when disabled: " + e.what());
    }
  }
}

// Works in two passes: first the whole sub-tree gets its new activity, then hooks run for the
// objects that changed. Hooks therefore never see a half-updated tree. A child with activeSelf_
// false under a parent being switched off was inactive already, so it gets no hooks.
void Engine::refreshActive(SceneObject& object) {
  std::vector<SceneObject*> changed;
  std::function<void(SceneObject&, bool)> update = [&](SceneObject& o, bool parentActive) {
    const bool now = o.activeSelf_ && parentActive;
    if (now != o.activeInHierarchy_) {
      o.activeInHierarchy_ = now;
      changed.push_back(&o);
    }
    for (auto& c : o.children_) update(*c, now);
  };
  update(object, object.parent_ ? object.parent_->activeInHierarchy_ : true);
  for (SceneObject* o : changed) {
    // Dormant objects keep the new flag but run no hooks until goLive.
    if (!o->live_) continue;
    // Hooks may change activity again: act on the state each object has now.
    if (o->activeInHierarchy_) {
      // By index, since a hook may add components and move the list.
      for (std::size_t i = 0; i < o->components_.size(); ++i) activateComponent(*o->components_[i]);
      if (o->activeInHierarchy_) notifyActivated(*o);
    } else {
      notifyDeactivated(*o);
      for (std::size_t i = 0; i < o->components_.size(); ++i)
        deactivateComponent(*o->components_[i]);
    }
  }
}

void Engine::goLive(SceneObject& root) {
  std::vector<SceneObject*> order;
  std::function<void(SceneObject&)> mark = [&](SceneObject& o) {
    // The whole sub-tree is marked before any hook runs, so a hook that changes an object further
    // down finds it live.
    o.live_ = true;
    order.push_back(&o);
    for (auto& c : o.children_) mark(*c);
  };
  mark(root);
  for (SceneObject* o : order) {
    // An earlier object's hook may have deactivated this one or asked for its destruction.
    if (!o->activeInHierarchy_ || o->destroyPending_) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) activateComponent(*o->components_[i]);
    if (o->activeInHierarchy_) notifyActivated(*o);
  }
}

void Engine::unregisterBehaviour(Behaviour& b) {
  if (b.updateSlot_ >= 0 && b.updateSlot_ < static_cast<int>(behaviours_.size()) &&
      behaviours_[b.updateSlot_].behaviour == &b) {
    // The slot is nulled, not erased, because a pass over behaviours_ may be running;
    // compactBehaviours removes it later.
    behaviours_[b.updateSlot_].behaviour = nullptr;
    behavioursDirty_ = true;
  }
  b.updateSlot_ = -1;
  if (!b.started_) {
    std::erase(pendingStart_, &b);
    // Going while the first-frame pass runs: it skips the behaviour.
    std::replace(starting_.begin(), starting_.end(), &b, static_cast<Behaviour*>(nullptr));
  }
  scheduler_.stopAll(b);
}

// Only queues the object, which stays usable until processDestroys; the flag keeps a second
// request from queuing it again.
void Engine::requestDestroy(SceneObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyObjects_.emplace_back(object);
}

void Engine::requestDestroy(Component& component) {
  if (component.destroyPending_) return;
  if (dynamic_cast<Transform*>(&component)) {
    log_.error("A transform cannot be destroyed on its own; destroy its object");
    return;
  }
  component.destroyPending_ = true;
  destroyComponents_.emplace_back(component);
}

void Engine::teardown(SceneObject& object) {
  // Children first, then this object's components in reverse order.
  for (auto& c : object.children_) teardown(*c);
  notifyDeactivated(object);
  for (auto it = object.components_.rbegin(); it != object.components_.rend(); ++it) {
    Component& c = **it;
    if (object.live_ && c.live_) {
      c.live_ = false;
      try {
        c.onDisable();
      } catch (const std::exception& e) {
        log_.error(c.typeName() + " failed when disabled: " + e.what());
      }
    }
    if (auto* b = dynamic_cast<Behaviour*>(&c)) unregisterBehaviour(*b);
    // A component that was never activated had no onCreate, so it gets no onDestroy.
    if (c.created_) {
      try {
        c.onDestroy();
      } catch (const std::exception& e) {
        log_.error(c.typeName() + " failed when destroyed: " + e.what());
      }
    }
    if (auto* cam = dynamic_cast<Camera*>(&c)) unregisterCamera(*cam);
  }
}

void Engine::destroyNow(SceneObject& object) {
  // Hooks run while the object is still attached to its tree; only then is it detached and freed.
  teardown(object);
  std::unique_ptr<SceneObject> owned = detach(object);
  owned.reset();
}

void Engine::destroyComponentNow(Component& c) {
  SceneObject& o = *c.object_;
  if (o.live_ && c.live_) {
    c.live_ = false;
    c.onDisable();
  }
  if (auto* b = dynamic_cast<Behaviour*>(&c)) unregisterBehaviour(*b);
  if (c.created_) c.onDestroy();
  if (auto* cam = dynamic_cast<Camera*>(&c)) unregisterCamera(*cam);
  // This frees the component, so c must not be used after it.
  std::erase_if(o.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  o.forgetLookups();
}

void Engine::processDestroys() {
  // Hooks run here may request more destroys, so the lists are moved out and the loop repeats
  // until both stay empty.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& c : components) {
      if (Component* comp = c.get()) destroyComponentNow(*comp);
    }
    for (auto& o : objects) {
      // Null when the object is already gone, for example destroyed along with its parent earlier
      // in this batch.
      if (SceneObject* obj = o.get()) destroyNow(*obj);
    }
  }
}

void Engine::addSceneObserver(SceneObserver& observer) {
  sceneObservers_.push_back(&observer);
}

void Engine::removeSceneObserver(SceneObserver& observer) {
  std::erase(sceneObservers_, &observer);
}

void Engine::notifyActivated(SceneObject& object) {
  // The flag pairs the calls: observers hear of a deactivation only after an activation, however
  // many paths lead here.
  if (object.observedActive_) return;
  object.observedActive_ = true;
  // By index: an observer may add another while it is told.
  for (std::size_t i = 0; i < sceneObservers_.size(); ++i)
    sceneObservers_[i]->objectActivated(object);
}

void Engine::notifyDeactivated(SceneObject& object) {
  if (!object.observedActive_) return;
  object.observedActive_ = false;
  for (std::size_t i = 0; i < sceneObservers_.size(); ++i)
    sceneObservers_[i]->objectDeactivated(object);
}

// Must run outside the passes over behaviours_, as it shifts indices. Slots A, null, C become A,
// C, and C's updateSlot_ goes from 2 to 1.
void Engine::compactBehaviours() {
  if (!behavioursDirty_) return;
  std::erase_if(behaviours_, [](const BehaviourSlot& s) { return s.behaviour == nullptr; });
  for (std::size_t i = 0; i < behaviours_.size(); ++i)
    behaviours_[i].behaviour->updateSlot_ = static_cast<int>(i);
  behavioursDirty_ = false;
}

}  // namespace platform
