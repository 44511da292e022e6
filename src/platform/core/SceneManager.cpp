#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"

#include <exception>
#include <functional>
#include <stdexcept>

#include "platform/core/Transform.h"

namespace platform {

namespace {
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
}

Scene& SceneManager::create(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name)));
  Scene& s = *scenes_.back();
  s.live_ = true;
  if (!active_) active_ = &s;
  return s;
}

bool SceneManager::setActive(Scene& scene) {
  if (!scene.live_ || scene.unloading_) return false;
  active_ = &scene;
  return true;
}

Scene* SceneManager::forNewObjects() const {
  // The running code's scene may have been unloaded under it: only a scene still listed counts.
  for (const auto& s : scenes_) {
    if (s.get() == codeScene_ && s->live_ && !s->unloading_ && !s->persistent_) return s.get();
  }
  return active_;
}

Scene* SceneManager::byName(std::string_view name) const {
  for (auto& s : scenes_) {
    if (s->name_ == name && !s->unloading_) return s.get();
  }
  return nullptr;
}

Scene& SceneManager::build(const std::string& name) {
  scenes_.push_back(std::make_unique<Scene>(name));
  Scene& s = *scenes_.back();
  if (source_) {
    try {
      source_(engine_, s);
    } catch (...) {
      // A scene that fails to load leaves nothing behind.
      for (auto& r : s.roots_) engine_.teardown(*r);
      scenes_.pop_back();
      throw;
    }
  }
  return s;
}

void SceneManager::activate(Scene& s) {
  s.live_ = true;
  history_.push_back(s.name_);
  // Every creation hook of the scene runs before any first-frame hook.
  std::vector<SceneObject*> roots;
  for (auto& r : s.roots_) roots.push_back(r.get());
  for (SceneObject* r : roots) {
    engine_.refreshActive(*r);
    engine_.goLive(*r);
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

void SceneManager::openFirst() {
  if (list_.empty()) throw std::runtime_error("The scene list is empty");
  open(list_.front());
}

void SceneManager::open(const std::string& name) {
  std::vector<Scene*> old;
  for (auto& s : scenes_) {
    if (!s->persistent_) old.push_back(s.get());
  }
  for (Scene* s : old) unloadNow(*s);
  active_ = nullptr;
  Scene& s = build(name);
  active_ = &s;
  activate(s);
}

std::shared_ptr<SceneOperation> SceneManager::loadAsync(const std::string& name,
                                                        bool allowActivation) {
  auto op = std::make_shared<SceneOperation>();
  op->kind = SceneOperation::Kind::Load;
  op->name = name;
  op->allowSceneActivation = allowActivation;
  operations_.push_back(op);
  return op;
}

std::shared_ptr<SceneOperation> SceneManager::unloadAsync(Scene& scene) {
  auto op = std::make_shared<SceneOperation>();
  op->kind = SceneOperation::Kind::Unload;
  op->name = scene.name_;
  op->scene = &scene;
  scene.unloading_ = true;
  if (active_ == &scene) {
    active_ = nullptr;
    for (auto& s : scenes_) {
      if (s.get() != &scene && !s->persistent_ && !s->unloading_ && s->live_) active_ = s.get();
    }
  }
  operations_.push_back(op);
  return op;
}

void SceneManager::unloadNow(Scene& scene) {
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
  for (auto& r : scene.roots_) engine_.teardown(*r);
  scene.roots_.clear();
  if (active_ == &scene) active_ = nullptr;
  std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
}

void SceneManager::processChanges() {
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
        op->scene = &build(op->name);
        op->progress = 0.9f;
        op->stage = 1;
      } catch (const std::exception& e) {
        engine_.log().error(e.what());
        op->failed = true;
        op->isDone = true;
        continue;
      }
    }
    if (op->stage == 1 && op->allowSceneActivation) {
      activate(*op->scene);
      op->progress = 1;
      op->stage = 2;
      op->isDone = true;
    }
  }
  std::erase_if(operations_, [](auto& op) { return op->isDone; });

  if (!pendingLoad_.empty()) {
    const std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    open(name);  // bad content propagates to the caller of frame()
  }
}

void SceneManager::makePersistent(SceneObject& object) {
  if (object.parent_) {
    engine_.log().warning("dontDestroyOnLoad works on root objects only ('" + object.name_ + "')");
    return;
  }
  if (object.scene_ && !object.scene_->live_) {
    // In a scene still being loaded: moved out when the scene is activated, so that it comes
    // alive with the scene, and goes with it if the load fails.
    pendingPersistent_.emplace_back(object);
    return;
  }
  if (!persistent_) {
    scenes_.push_back(std::make_unique<Scene>(kPersistentSceneName));
    persistent_ = scenes_.back().get();
    persistent_->live_ = true;
    persistent_->persistent_ = true;
  }
  if (object.scene_ == persistent_) return;
  std::unique_ptr<SceneObject> owned = engine_.detach(object);
  std::function<void(SceneObject&)> setScene = [&](SceneObject& o) {
    o.scene_ = persistent_;
    for (auto& c : o.children_) setScene(*c);
  };
  setScene(object);
  persistent_->roots_.push_back(std::move(owned));
}

void SceneManager::teardownAll() {
  for (auto& s : scenes_) {
    for (auto& root : s->roots_) engine_.teardown(*root);
  }
  scenes_.clear();
  active_ = persistent_ = codeScene_ = nullptr;
}

}  // namespace platform
