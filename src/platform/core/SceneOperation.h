#pragma once
// Progress of an asynchronous scene load or unload.

#include <string>

namespace platform {

class Scene;

struct SceneOperation {
  enum class Kind { Load, Unload };
  Kind kind = Kind::Load;
  std::string name;
  float progress = 0;  // a load holds at 0.9 until activation is allowed
  bool allowSceneActivation = true;
  bool isDone = false;
  bool failed = false;
  Scene* scene = nullptr;
  int stage = 0;
};

}  // namespace platform
