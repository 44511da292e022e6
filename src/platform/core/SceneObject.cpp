/*
 * Builds a scene object around its transform, keeps the getComponent answers in step with the
 * component list, and hands activation, lifecycle and destruction over to the engine.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace platform {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->object_ = this;
  t->created_ = true;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

// Children go first, while this object's components still exist; components then go from last to
// first, so the transform outlives the others.
SceneObject::~SceneObject() {
  children_.clear();
  // A component's destructor may still look up the others: none that has gone is kept.
  while (!components_.empty()) {
    forgetLookups();
    components_.pop_back();
  }
  forgetLookups();
}

void SceneObject::setLayer(int layer) {
  // Clamped to 0..31: -3 becomes 0 and 40 becomes 31.
  layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  engine_.refreshActive(*this);
}

Component& SceneObject::attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref.object_ = this;
  // A cached null for this type would otherwise hide the new component from getComponent().
  forgetLookups();
  components_.push_back(std::move(component));
  engine_.attachLifecycle(ref);
  return ref;
}

// Components added by a handler are visited in the same run, as the size is read again each turn.
void SceneObject::forEachBehaviour(const std::function<void(Behaviour&)>& fn) const {
  // By index: a handler may add components.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (auto* b = dynamic_cast<Behaviour*>(components_[i].get())) {
      if (!b->destroyPending()) fn(*b);
    }
  }
}

void SceneObject::sendTapMessage() const {
  forEachBehaviour([](Behaviour& b) { b.onTapped(); });
}

void SceneObject::destroy() {
  engine_.requestDestroy(*this);
  for (auto& c : children_) c->destroyPending_ = true;
}

}  // namespace platform

namespace platform {
void SceneObject::dontDestroyOnLoad() {
  engine_.makePersistent(*this);
}
}  // namespace platform
