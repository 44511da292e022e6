#pragma once
// Told when a live object becomes active in the hierarchy (it went live active, was switched on,
// or an ancestor was) and when an active one stops being active (switched off, or torn down by a
// destroy or a scene unload). A module keeps a list of the objects it cares about with it,
// instead of walking the scene every frame. An observer is registered with the engine for its
// lifetime; observers are told in the order they were made.

namespace platform {

class Engine;
class SceneObject;

class SceneObserver {
 public:
  explicit SceneObserver(Engine& engine);
  virtual ~SceneObserver();
  SceneObserver(const SceneObserver&) = delete;
  SceneObserver& operator=(const SceneObserver&) = delete;

  // After the object's components have been enabled.
  virtual void objectActivated(SceneObject& /*object*/) {}
  // Before its components are disabled (and, for a destroy, before they go).
  virtual void objectDeactivated(SceneObject& /*object*/) {}

 private:
  Engine& engine_;
};

}  // namespace platform
