#pragma once
// Finds by name shared by the many objects of a scene that look up the same few objects as they
// start ("Pyramides", "Main Camera" for every glass target): the first look-up of a name in a
// frame walks the scene, the others that frame reuse its answer, so starting a scene stays
// linear in its size wherever the object sits. A remembered object that went inactive, was
// renamed or is being destroyed is looked up again.
//
//   platform::SceneObject* clones = SceneLookup::of(engine()).find("Pyramides");

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/EngineModule.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace platform {
class Engine;
}

class SceneLookup : public platform::EngineModule {
 public:
  explicit SceneLookup(platform::Engine& engine) : engine_(engine) {}

  // The engine's, added on first use.
  static SceneLookup& of(platform::Engine& engine);

  // Like Engine::find for a plain name.
  platform::SceneObject* find(std::string_view name);

 private:
  platform::Engine& engine_;
  long frame_ = -1;
  struct Answer {
    platform::Ref<platform::SceneObject> object;
    bool absent = false;  // nothing by that name earlier this frame
  };
  std::unordered_map<std::string, Answer> found_;
};
