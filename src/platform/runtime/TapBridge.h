#pragma once
// Turns the free touches (the fingers the UI did not catch) into pointer events on 3D objects: a
// finger that lands taps the object under it (its onTapped) and presses it (onPressed); that
// object then hears the finger's moves (onDragged) and its lift (onReleased), wherever the finger
// goes. A tap on the pause button must not also shoot what lies behind it.

#include <map>

#include "platform/core/EngineModule.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class Behaviour;
class Engine;
class SceneObject;

class TapBridge : public EngineModule {
 public:
  explicit TapBridge(Engine& engine) : engine_(engine) {}
  void afterPhysics() override;

 private:
  void tell(SceneObject& object, const char* what, void (Behaviour::*hook)(const glm::vec2&),
            const glm::vec2& pixel);

  Engine& engine_;
  std::map<int, Ref<SceneObject>> pressed_;  // by finger: the object that got the press
};

}  // namespace platform
