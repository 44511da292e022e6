/*
 * Remembers look-up results, including misses, for the length of one frame. Every look-up first
 * calls newFrame, which empties both the name and the type answers when the frame number has
 * changed.
 */
#include "run/SceneLookup.h"

#include "platform/core/Engine.h"

SceneLookup& SceneLookup::of(platform::Engine& engine) {
  if (SceneLookup* lookup = engine.module<SceneLookup>()) return *lookup;
  return engine.addModule<SceneLookup>();
}

void SceneLookup::newFrame() {
  const long frame = engine_.time().framesBegunRef();
  if (frame == frame_) return;
  // Objects come and go between frames: answers hold for one frame only.
  found_.clear();
  types_.clear();
  frame_ = frame;
}

platform::SceneObject* SceneLookup::find(std::string_view name) {
  newFrame();
  auto it = found_.find(std::string(name));
  if (it != found_.end()) {
    // A remembered miss holds until the next frame, without another walk.
    if (it->second.absent) return nullptr;
    platform::SceneObject* o = it->second.object.get();
    if (o && o->activeInHierarchy() && !o->destroyPending() && o->name() == name) return o;
  }
  // Reached for a new name or an outdated answer, which the fresh result then overwrites.
  platform::SceneObject* o = engine_.find(name);
  found_[std::string(name)] = Answer{platform::Ref<platform::SceneObject>(o), o == nullptr};
  return o;
}
