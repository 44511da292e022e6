// The engine's scenes: creation, opening, additive and asynchronous loads, persistence.

#include "platform/core/Engine.h"

#include <exception>
#include <functional>
#include <stdexcept>

#include "platform/core/Transform.h"

namespace platform {

namespace {
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
}

Scene& Engine::createScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name)));
  Scene& s = *scenes_.back();
  s.live_ = true;
  if (!activeScene_) activeScene_ = &s;
  return s;
}

bool Engine::setActiveScene(Scene& scene) {
  if (!scene.live_ || scene.unloading_) return false;
  activeScene_ = &scene;
  return true;
}

Scene* Engine::sceneForNewObjects() const {
  // The running code's scene may have been unloaded under it: only a scene still listed counts.
  for (const auto& s : scenes_) {
    if (s.get() == codeScene_ && s->live_ && !s->unloading_ && !s->persistent_) return s.get();
  }
  return activeScene_;
}

Engine::CodeScope::CodeScope(const Component& component)
    : engine_(component.engine()), previous_(engine_.codeScene_) {
  engine_.codeScene_ = component.attached() ? component.object().scene() : nullptr;
}

Engine::CodeScope::~CodeScope() {
  engine_.codeScene_ = previous_;
}

Scene* Engine::sceneByName(std::string_view name) const {
  for (auto& s : scenes_) {
    if (s->name_ == name && !s->unloading_) return s.get();
  }
  return nullptr;
}

Scene& Engine::buildScene(const std::string& name) {
  scenes_.push_back(std::make_unique<Scene>(name));
  Scene& s = *scenes_.back();
  if (sceneSource_) {
    try {
      sceneSource_(*this, s);
    } catch (...) {
      // A scene that fails to load leaves nothing behind.
      for (auto& r : s.roots_) teardown(*r);
      scenes_.pop_back();
      throw;
    }
  }
  return s;
}

void Engine::activateScene(Scene& s) {
  s.live_ = true;
  sceneHistory_.push_back(s.name_);
  // Every creation hook of the scene runs before any first-frame hook.
  std::vector<SceneObject*> roots;
  for (auto& r : s.roots_) roots.push_back(r.get());
  for (SceneObject* r : roots) {
    refreshActive(*r);
    goLive(*r);
  }
  // Persistent objects of the scene's file leave it now that they are alive.
  auto persistent = std::move(pendingPersistent_);
  pendingPersistent_.clear();
  for (auto& ref : persistent) {
    if (SceneObject* o = ref.get()) {
      if (o->scene_ == &s) {
        makePersistent(*o);
      } else {
        pendingPersistent_.push_back(ref);
      }
    }
  }
}

void Engine::openFirstScene() {
  if (sceneList_.empty()) throw std::runtime_error("The scene list is empty");
  openScene(sceneList_.front());
}

void Engine::openScene(const std::string& name) {
  std::vector<Scene*> old;
  for (auto& s : scenes_) {
    if (!s->persistent_) old.push_back(s.get());
  }
  for (Scene* s : old) unloadNow(*s);
  activeScene_ = nullptr;
  Scene& s = buildScene(name);
  activeScene_ = &s;
  activateScene(s);
}

void Engine::loadScene(const std::string& name) {
  pendingLoad_ = name;
}

std::shared_ptr<SceneOperation> Engine::loadSceneAsync(const std::string& name,
                                                       bool allowActivation) {
  auto op = std::make_shared<SceneOperation>();
  op->kind = SceneOperation::Kind::Load;
  op->name = name;
  op->allowSceneActivation = allowActivation;
  operations_.push_back(op);
  return op;
}

std::shared_ptr<SceneOperation> Engine::unloadSceneAsync(Scene& scene) {
  auto op = std::make_shared<SceneOperation>();
  op->kind = SceneOperation::Kind::Unload;
  op->name = scene.name_;
  op->scene = &scene;
  scene.unloading_ = true;
  if (activeScene_ == &scene) {
    activeScene_ = nullptr;
    for (auto& s : scenes_) {
      if (s.get() != &scene && !s->persistent_ && !s->unloading_ && s->live_)
        activeScene_ = s.get();
    }
  }
  operations_.push_back(op);
  return op;
}

void Engine::unloadNow(Scene& scene) {
  // Pending operations on this scene end with it: a load held back ends as failed, with no scene.
  for (auto& op : operations_) {
    if (op->scene != &scene || op->isDone) continue;
    op->scene = nullptr;
    op->isDone = true;
    if (op->kind == SceneOperation::Kind::Load) {
      op->failed = true;
    } else {
      op->progress = 1;
    }
  }
  for (auto& r : scene.roots_) teardown(*r);
  scene.roots_.clear();
  if (activeScene_ == &scene) activeScene_ = nullptr;
  std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
}

void Engine::processSceneChanges() {
  // Asynchronous operations advance one stage per frame.
  auto ops = operations_;
  for (auto& op : ops) {
    if (op->isDone) continue;
    if (op->kind == SceneOperation::Kind::Unload) {
      if (op->scene) unloadNow(*op->scene);
      op->scene = nullptr;
      op->progress = 1;
      op->isDone = true;
      continue;
    }
    if (op->stage == 0) {
      try {
        op->scene = &buildScene(op->name);
        op->progress = 0.9f;
        op->stage = 1;
      } catch (const std::exception& e) {
        log_.error(e.what());
        op->failed = true;
        op->isDone = true;
        continue;
      }
    }
    if (op->stage == 1 && op->allowSceneActivation) {
      activateScene(*op->scene);
      op->progress = 1;
      op->stage = 2;
      op->isDone = true;
    }
  }
  std::erase_if(operations_, [](auto& op) { return op->isDone; });

  if (!pendingLoad_.empty()) {
    const std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    openScene(name);  // bad content propagates to the caller of frame()
  }
}

void Engine::makePersistent(SceneObject& object) {
  Engine& e = *this;
  if (object.parent_) {
    log_.warning("dontDestroyOnLoad works on root objects only ('" + object.name_ + "')");
    return;
  }
  if (object.scene_ && !object.scene_->live_) {
    // In a scene still being loaded: moved out when the scene is activated, so that it comes
    // alive with the scene, and goes with it if the load fails.
    pendingPersistent_.emplace_back(object);
    return;
  }
  if (!e.persistentScene_) {
    e.scenes_.push_back(std::make_unique<Scene>(kPersistentSceneName));
    e.persistentScene_ = e.scenes_.back().get();
    e.persistentScene_->live_ = true;
    e.persistentScene_->persistent_ = true;
  }
  if (object.scene_ == e.persistentScene_) return;
  std::unique_ptr<SceneObject> owned = e.detach(object);
  std::function<void(SceneObject&)> setScene = [&](SceneObject& o) {
    o.scene_ = e.persistentScene_;
    for (auto& c : o.children_) setScene(*c);
  };
  setScene(object);
  e.persistentScene_->roots_.push_back(std::move(owned));
}

}  // namespace platform
