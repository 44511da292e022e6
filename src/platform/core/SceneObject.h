#pragma once
// A scene object: name, tag, layer, active flag, a transform and components. An object owns its
// children (in sibling order) and its components; its scene owns the roots.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

class Behaviour;
class Engine;
class Scene;
class Transform;

class SceneObject : public Object {
 public:
  SceneObject(Engine& engine, std::string name);
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }
  Engine& engine() const { return engine_; }
  SceneObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& attach(std::unique_ptr<Component> component);

  // The first component that is a T. The last few answers are kept (until a component is added
  // or removed): systems ask every object for the same types every frame, and each miss of a
  // dynamic_cast walks the component's class chain.
  template <class T>
  T* getComponent() const {
    const void* type = &typeid(T);
    for (const Lookup& l : lookups_) {
      if (l.type == type) return static_cast<T*>(l.found);
    }
    T* found = nullptr;
    for (const auto& c : components_) {
      if ((found = dynamic_cast<T*>(c.get()))) break;
    }
    lookups_[nextLookup_] = {type, found};
    nextLookup_ = (nextLookup_ + 1) % kLookups;
    return found;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Depth-first from this object; inactive descendants only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (const auto& child : children_) {
      if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
      if (auto* t = o->getComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Every behaviour of this object, disabled ones included (contacts reach those too).
  void forEachBehaviour(const std::function<void(Behaviour&)>& fn) const;
  // The tap message: runs the tapped handler of every behaviour of this object.
  void sendTapMessage() const;

  // Destroys the object and its children at the end of the frame's update pass.
  void destroy();
  bool destroyPending() const { return destroyPending_; }
  // Moves the object (a root) out of its scene so it survives scene changes.
  void dontDestroyOnLoad();

  // Objects of a scene that has been activated run their lifecycle; objects being loaded do not
  // until the scene's activation.
  bool live() const { return live_; }

 private:
  friend class Engine;
  friend class SceneManager;
  friend class Transform;
  friend class Scene;
  friend class Lifecycle;

  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const auto& child : children_) child->collectInChildren<T>(out, includeInactive);
  }

  // Answers of getComponent: the type asked for (its type_info) and the component (may be null).
  struct Lookup {
    const void* type = nullptr;
    void* found = nullptr;
  };
  static constexpr int kLookups = 4;
  // Called whenever components_ changes.
  void forgetLookups() const {
    lookups_ = {};
    nextLookup_ = 0;
  }

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool live_ = false;
  bool observedActive_ = false;  // the scene observers were told it is active
  Scene* scene_ = nullptr;
  SceneObject* parent_ = nullptr;
  Transform* transform_ = nullptr;  // components_[0]
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<SceneObject>> children_;
  mutable std::array<Lookup, kLookups> lookups_{};
  mutable int nextLookup_ = 0;
};

}  // namespace platform
