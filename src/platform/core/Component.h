#pragma once
// A component lives on one scene object. Engine components (colliders, renderers, sources) use the
// lifecycle hooks below to create and release what they hold in their module; game components
// derive from Behaviour, which adds the per-frame hooks and routines.

#include <string>

#include "platform/core/Object.h"

namespace platform {

class Engine;
class SceneObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& object() const { return *object_; }
  bool attached() const { return object_ != nullptr; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and its creation hook has run.
  bool isActiveAndEnabled() const;
  bool created() const { return created_; }

  // Removes the component at the end of the frame's update pass.
  void destroy();
  bool destroyPending() const { return destroyPending_; }

  // The registered type name ("BoxCollider", "BaseSystem"), or the C++ name if unregistered.
  std::string typeName() const;

 protected:
  // When created: attached to an active object, or the object's first activation.
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class SceneObject;
  friend class Engine;
  friend class Lifecycle;

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;  // onEnable ran without a matching onDisable
  bool destroyPending_ = false;
};

}  // namespace platform
