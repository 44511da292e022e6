#pragma once
// What a glass target asks of a lesson component on its object: the pointer arrow it holds, which
// the target fades and removes when it breaks.

namespace platform {
class SceneObject;
}

class ArrowHolder {
 public:
  virtual ~ArrowHolder() = default;
  // The arrow (with a sprite renderer and an animation player), or nullptr.
  virtual platform::SceneObject* arrowObject() const = 0;
};
