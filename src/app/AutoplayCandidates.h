#pragma once
// The objects the autoplay player may tap, kept up to date from the engine's scene events rather
// than by a walk of the scene every frame: glass targets, obstacles and reserve capsules (objects
// with a Force), each list in the order its objects became active. An object is sorted by the tag
// it has when it becomes active (the level's content sets tags before that; a pod's later change
// between its shootable and returning tags stays among the obstacles), and leaves its list when it
// stops being active or is destroyed. Streamed rooms are seen as they switch on.

#include <vector>

#include "platform/core/SceneObserver.h"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace app {

class AutoplayCandidates : public platform::SceneObserver {
 public:
  // Takes in the objects already active.
  explicit AutoplayCandidates(platform::Engine& engine);

  const std::vector<platform::SceneObject*>& glass() const { return glass_; }
  const std::vector<platform::SceneObject*>& obstacles() const { return obstacles_; }
  const std::vector<platform::SceneObject*>& capsules() const { return capsules_; }

  void objectActivated(platform::SceneObject& object) override;
  void objectDeactivated(platform::SceneObject& object) override;

 private:
  // The engine tells of every deactivation before an object goes, so the pointers never dangle.
  std::vector<platform::SceneObject*> glass_, obstacles_, capsules_;
};

}  // namespace app
