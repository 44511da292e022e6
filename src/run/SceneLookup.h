#pragma once
// Finds by name and by type shared by the many objects of a scene that look up the same few
// things as they start ("Pyramides", "Main Camera", the shooter for every glass target): the
// first look-up in a frame walks the scene, the others that frame reuse its answer, so starting
// a scene stays linear in its size wherever (and whether) the thing is. A remembered object that
// went inactive, was renamed or is being destroyed is looked up again.
//
//   platform::SceneObject* clones = SceneLookup::of(engine()).find("Pyramides");

#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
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
  // Like Engine::findObjectOfType.
  template <class T>
  T* findObjectOfType() {
    newFrame();
    auto it = types_.find(std::type_index(typeid(T)));
    if (it != types_.end()) {
      if (it->second.absent) return nullptr;
      platform::Component* c = it->second.component.get();
      if (c && c->object().activeInHierarchy() && !c->object().destroyPending())
        return static_cast<T*>(c);
    }
    T* found = engine_.findObjectOfType<T>();
    types_[std::type_index(typeid(T))] =
        TypeAnswer{platform::Ref<platform::Component>(found), found == nullptr};
    return found;
  }

 private:
  void newFrame();

  platform::Engine& engine_;
  long frame_ = -1;
  struct Answer {
    platform::Ref<platform::SceneObject> object;
    bool absent = false;  // nothing by that name earlier this frame
  };
  std::unordered_map<std::string, Answer> found_;
  struct TypeAnswer {
    platform::Ref<platform::Component> component;
    bool absent = false;
  };
  std::unordered_map<std::type_index, TypeAnswer> types_;
};
