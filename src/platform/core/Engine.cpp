#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "platform/core/Behaviour.h"
#include "platform/core/Camera.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"
#include "platform/storage/Settings.h"

namespace platform {

namespace {
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
}

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      scheduler_(time_.timeRef(), time_.framesBegunRef(), log_),
      screenSize_(options_.screenSize) {
  log_.setEcho(options_.echoLog);
  std::filesystem::path file;
  if (!options_.dataFolder.empty()) file = options_.dataFolder / "settings.db";
  settings_ =
      std::make_unique<Settings>(file, [this](const std::string& line) { log_.warning(line); });
}

Engine::~Engine() {
  // Objects go first (their components may talk to modules), then the modules.
  for (auto& s : scenes_) {
    for (auto& root : s->roots_) teardown(*root);
  }
  scenes_.clear();
  // Modules go in the reverse order of their adding: later ones may use earlier ones.
  while (!modules_.empty()) modules_.pop_back();
  if (settings_) settings_->commit();
}

// ---------------------------------------------------------------- objects

SceneObject& Engine::createObject(std::string name, Transform* parent) {
  if (parent) {
    Scene* scene = parent->object().scene();
    return createObjectIn(*scene, std::move(name), parent);
  }
  if (!activeScene_) createScene("Untitled");
  return createObjectIn(*activeScene_, std::move(name), nullptr);
}

SceneObject& Engine::createObjectIn(Scene& scene, std::string name, Transform* parent,
                                    bool dormant) {
  auto obj = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& ref = *obj;
  ref.scene_ = &scene;
  if (parent) {
    SceneObject& p = parent->object();
    ref.parent_ = &p;
    ref.scene_ = p.scene_;
    ref.activeInHierarchy_ = p.activeInHierarchy_;
    ref.live_ = p.live_ && !dormant;
    p.children_.push_back(std::move(obj));
  } else {
    ref.live_ = scene.live_ && !dormant;
    scene.roots_.push_back(std::move(obj));
  }
  return ref;
}

void Engine::forEachActiveObject(const std::function<bool(SceneObject&)>& fn) const {
  std::function<bool(SceneObject&)> visit = [&](SceneObject& o) {
    if (!o.activeInHierarchy_ || o.destroyPending_) return true;
    if (!fn(o)) return false;
    for (auto& c : o.children_) {
      if (!visit(*c)) return false;
    }
    return true;
  };
  for (auto& s : scenes_) {
    if (!s->live_) continue;
    for (auto& r : s->roots_) {
      if (!visit(*r)) return;
    }
  }
}

void Engine::forEachObject(const std::function<void(SceneObject&)>& fn) const {
  std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
    fn(o);
    for (auto& c : o.children_) visit(*c);
  };
  for (auto& s : scenes_) {
    for (auto& r : s->roots_) visit(*r);
  }
}

SceneObject* Engine::find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const bool fromRoot = path.front() == '/';
  if (fromRoot) path.remove_prefix(1);
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest =
      slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  SceneObject* found = nullptr;
  forEachActiveObject([&](SceneObject& o) {
    if (fromRoot && o.parent_) return true;
    if (o.name_ != first) return true;
    if (rest.empty()) {
      found = &o;
      return false;
    }
    Transform* t = o.transform().find(rest);
    if (!t || !t->object().activeInHierarchy()) return true;
    // Like a find by name, a path skips objects waiting to be destroyed (and their sub-trees).
    for (SceneObject* p = &t->object(); p != &o; p = p->parent_) {
      if (p->destroyPending_) return true;
    }
    found = &t->object();
    return false;
  });
  return found;
}

SceneObject* Engine::findWithTag(const std::string& tag) const {
  SceneObject* found = nullptr;
  forEachActiveObject([&](SceneObject& o) {
    if (o.tag_ == tag) found = &o;
    return found == nullptr;
  });
  return found;
}

std::vector<SceneObject*> Engine::findObjectsWithTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  forEachActiveObject([&](SceneObject& o) {
    if (o.tag_ == tag) out.push_back(&o);
    return true;
  });
  return out;
}

namespace {

// Copies an object tree without running any lifecycle; records old -> new for remapping.
std::unique_ptr<SceneObject> cloneTree(Engine& engine, const SceneObject& src,
                                       std::unordered_map<const Object*, Object*>& map,
                                       std::vector<std::pair<Component*, const Component*>>& pairs);

}  // namespace

SceneObject& Engine::instantiate(const SceneObject& original, Transform* parent) {
  return instantiateAt(original, parent, nullptr, nullptr);
}

SceneObject& Engine::instantiateAt(const SceneObject& original, Transform* parent,
                                   const glm::vec3* position, const glm::quat* rotation) {
  std::unordered_map<const Object*, Object*> map;
  std::vector<std::pair<Component*, const Component*>> pairs;
  std::unique_ptr<SceneObject> copy = cloneTree(*this, original, map, pairs);
  const RefRemap remap = [&map](const Object* o) -> Object* {
    auto it = map.find(o);
    return it == map.end() ? nullptr : it->second;
  };
  for (auto& [dst, src] : pairs) {
    if (const TypeInfo* info = ComponentRegistry::instance().find(*src)) {
      for (const FieldInfo& f : info->fields) {
        if (f.copy) f.copy(*dst, *src, remap);
      }
    }
  }
  SceneObject& ref = *copy;
  Scene* scene = parent ? parent->object().scene_ : activeScene_;
  if (!scene) scene = &createScene("Untitled");
  ref.scene_ = scene;
  std::function<void(SceneObject&)> setScene = [&](SceneObject& o) {
    o.scene_ = scene;
    for (auto& c : o.children_) setScene(*c);
  };
  setScene(ref);
  if (parent) {
    ref.parent_ = &parent->object();
    parent->object().children_.push_back(std::move(copy));
  } else {
    scene->roots_.push_back(std::move(copy));
  }
  // Place the copy before it goes live, so its creation hooks see the final pose.
  if (position && rotation) ref.transform().setPositionAndRotation(*position, *rotation);
  refreshActive(ref);
  if (scene->live_) goLive(ref);
  return ref;
}

SceneObject& Engine::instantiate(const SceneObject& original, const glm::vec3& position,
                                 const glm::quat& rotation, Transform* parent) {
  return instantiateAt(original, parent, &position, &rotation);
}

SceneObject* Engine::instantiate(const std::string& templatePath, Transform* parent) {
  if (!templateSource_) {
    log_.error("No template source for '" + templatePath + "'");
    return nullptr;
  }
  SceneObject* obj = nullptr;
  try {
    obj = templateSource_(*this, templatePath, parent);
  } catch (const std::exception& e) {
    log_.error(e.what());
    return nullptr;
  }
  if (obj) {
    refreshActive(*obj);
    if (obj->scene_ && obj->scene_->live_) goLive(*obj);
  }
  return obj;
}

namespace {

std::unique_ptr<SceneObject> cloneTree(
    Engine& engine, const SceneObject& src, std::unordered_map<const Object*, Object*>& map,
    std::vector<std::pair<Component*, const Component*>>& pairs) {
  auto dst = std::make_unique<SceneObject>(engine, src.name());
  dst->setTag(src.tag());
  dst->setLayer(src.layer());
  map[&src] = dst.get();
  Transform& dt = dst->transform();
  const Transform& st = src.transform();
  map[&st] = &dt;
  dt.setLocalPosition(st.localPosition());
  dt.setLocalRotation(st.localRotation());
  dt.setLocalScale(st.localScale());
  for (const auto& c : src.components()) {
    if (c.get() == &st) continue;
    const TypeInfo* info = ComponentRegistry::instance().find(*c);
    if (!info || !info->create) {
      engine.log().warning("Copy of '" + src.name() + "' skips unregistered component " +
                           c->typeName());
      continue;
    }
    Component& nc = dst->attach(info->create());
    nc.setEnabled(c->enabled());
    map[c.get()] = &nc;
    pairs.emplace_back(&nc, c.get());
  }
  for (const auto& child : src.children()) {
    auto nchild = cloneTree(engine, *child, map, pairs);
    nchild->setActive(child->activeSelf());
    engine.reparent(*nchild, dst.get());
    nchild.release();  // now owned by dst's children (reparent moved ownership)
  }
  dst->setActive(src.activeSelf());
  return dst;
}

}  // namespace

void Engine::reparent(SceneObject& object, SceneObject* newParent) {
  if (newParent == object.parent_ && object.scene_) return;
  for (SceneObject* p = newParent; p; p = p->parent_) {
    if (p == &object) {
      log_.error("Cannot parent '" + object.name_ + "' under its own descendant");
      return;
    }
  }
  std::unique_ptr<SceneObject> owned = detach(object);
  SceneObject* raw = owned ? owned.release() : &object;  // unowned: a fresh clone being built
  std::unique_ptr<SceneObject> holder(raw);
  if (newParent) {
    object.parent_ = newParent;
    std::function<void(SceneObject&)> setScene = [&](SceneObject& o) {
      o.scene_ = newParent->scene_;
      for (auto& c : o.children_) setScene(*c);
    };
    setScene(object);
    newParent->children_.push_back(std::move(holder));
  } else {
    object.parent_ = nullptr;
    Scene* scene = object.scene_ ? object.scene_ : activeScene_;
    if (!scene) scene = &createScene("Untitled");
    object.scene_ = scene;
    scene->roots_.push_back(std::move(holder));
  }
  refreshActive(object);
}

std::unique_ptr<SceneObject> Engine::detach(SceneObject& object) {
  std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
  if (object.parent_) {
    list = &object.parent_->children_;
  } else if (object.scene_) {
    list = &object.scene_->roots_;
  }
  if (!list) return nullptr;
  for (auto it = list->begin(); it != list->end(); ++it) {
    if (it->get() == &object) {
      std::unique_ptr<SceneObject> owned = std::move(*it);
      list->erase(it);
      return owned;
    }
  }
  return nullptr;
}

void Engine::moveSibling(SceneObject& object, int index) {
  auto& list = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
  if (it == list.end()) return;
  std::unique_ptr<SceneObject> owned = std::move(*it);
  list.erase(it);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, std::move(owned));
}

const std::vector<std::unique_ptr<SceneObject>>& Engine::rootsOf(const SceneObject& object) const {
  static const std::vector<std::unique_ptr<SceneObject>> kNone;
  return object.scene_ ? object.scene_->roots_ : kNone;
}

// ---------------------------------------------------------------- lifecycle

void Engine::attachLifecycle(Component& c) {
  if (c.object_->live_ && c.object_->activeInHierarchy_) activateComponent(c);
}

void Engine::activateComponent(Component& c) {
  if (c.destroyPending_) return;
  if (!c.created_) {
    c.created_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
      b->updateSlot_ = static_cast<int>(behaviours_.size());
      behaviours_.push_back(b);
      pendingStart_.push_back(b);
    }
    try {
      c.onCreate();
    } catch (const std::exception& e) {
      log_.error(c.typeName() + " on '" + c.object_->name_ + "' failed when created: " + e.what());
    }
  }
  if (c.enabled_ && !c.live_ && c.object_->activeInHierarchy_) {
    c.live_ = true;
    try {
      c.onEnable();
    } catch (const std::exception& e) {
      log_.error(c.typeName() + " on '" + c.object_->name_ + "' failed when enabled: " + e.what());
    }
  }
}

void Engine::deactivateComponent(Component& c) {
  if (c.live_) {
    c.live_ = false;
    try {
      c.onDisable();
    } catch (const std::exception& e) {
      log_.error(c.typeName() + " failed when disabled: " + e.what());
    }
  }
  if (auto* b = dynamic_cast<Behaviour*>(&c)) scheduler_.stopAll(*b);
}

void Engine::componentEnabledChanged(Component& c) {
  if (!c.created_ || !c.object_->live_ || !c.object_->activeInHierarchy_) return;
  if (c.enabled_) {
    activateComponent(c);
  } else if (c.live_) {
    c.live_ = false;
    try {
      c.onDisable();
    } catch (const std::exception& e) {
      log_.error(c.typeName() + " failed when disabled: " + e.what());
    }
  }
}

void Engine::refreshActive(SceneObject& object) {
  std::vector<SceneObject*> changed;
  std::function<void(SceneObject&, bool)> update = [&](SceneObject& o, bool parentActive) {
    const bool now = o.activeSelf_ && parentActive;
    if (now != o.activeInHierarchy_) {
      o.activeInHierarchy_ = now;
      changed.push_back(&o);
    }
    for (auto& c : o.children_) update(*c, now);
  };
  update(object, object.parent_ ? object.parent_->activeInHierarchy_ : true);
  for (SceneObject* o : changed) {
    if (!o->live_) continue;
    // Hooks may change activity again: act on the state each object has now.
    if (o->activeInHierarchy_) {
      for (std::size_t i = 0; i < o->components_.size(); ++i) activateComponent(*o->components_[i]);
    } else {
      for (std::size_t i = 0; i < o->components_.size(); ++i)
        deactivateComponent(*o->components_[i]);
    }
  }
}

void Engine::goLive(SceneObject& root) {
  std::vector<SceneObject*> order;
  std::function<void(SceneObject&)> mark = [&](SceneObject& o) {
    o.live_ = true;
    order.push_back(&o);
    for (auto& c : o.children_) mark(*c);
  };
  mark(root);
  for (SceneObject* o : order) {
    if (!o->activeInHierarchy_ || o->destroyPending_) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) activateComponent(*o->components_[i]);
  }
}

void Engine::unregisterBehaviour(Behaviour& b) {
  if (b.updateSlot_ >= 0 && b.updateSlot_ < static_cast<int>(behaviours_.size()) &&
      behaviours_[b.updateSlot_] == &b) {
    behaviours_[b.updateSlot_] = nullptr;
    behavioursDirty_ = true;
  }
  b.updateSlot_ = -1;
  std::erase(pendingStart_, &b);
  scheduler_.stopAll(b);
}

void Engine::requestDestroy(SceneObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyObjects_.emplace_back(object);
}

void Engine::requestDestroy(Component& component) {
  if (component.destroyPending_) return;
  if (dynamic_cast<Transform*>(&component)) {
    log_.error("A transform cannot be destroyed on its own; destroy its object");
    return;
  }
  component.destroyPending_ = true;
  destroyComponents_.emplace_back(component);
}

void Engine::teardown(SceneObject& object) {
  // Children first, then this object's components in reverse order.
  for (auto& c : object.children_) teardown(*c);
  for (auto it = object.components_.rbegin(); it != object.components_.rend(); ++it) {
    Component& c = **it;
    if (object.live_ && c.live_) {
      c.live_ = false;
      try {
        c.onDisable();
      } catch (const std::exception& e) {
        log_.error(c.typeName() + " failed when disabled: " + e.what());
      }
    }
    if (auto* b = dynamic_cast<Behaviour*>(&c)) unregisterBehaviour(*b);
    if (c.created_) {
      try {
        c.onDestroy();
      } catch (const std::exception& e) {
        log_.error(c.typeName() + " failed when destroyed: " + e.what());
      }
    }
    if (auto* cam = dynamic_cast<Camera*>(&c)) unregisterCamera(*cam);
  }
}

void Engine::destroyNow(SceneObject& object) {
  teardown(object);
  std::unique_ptr<SceneObject> owned = detach(object);
  owned.reset();
}

void Engine::destroyComponentNow(Component& c) {
  SceneObject& o = *c.object_;
  if (o.live_ && c.live_) {
    c.live_ = false;
    c.onDisable();
  }
  if (auto* b = dynamic_cast<Behaviour*>(&c)) unregisterBehaviour(*b);
  if (c.created_) c.onDestroy();
  if (auto* cam = dynamic_cast<Camera*>(&c)) unregisterCamera(*cam);
  std::erase_if(o.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void Engine::processDestroys() {
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& c : components) {
      if (Component* comp = c.get()) destroyComponentNow(*comp);
    }
    for (auto& o : objects) {
      if (SceneObject* obj = o.get()) destroyNow(*obj);
    }
  }
}

void Engine::compactBehaviours() {
  if (!behavioursDirty_) return;
  std::erase(behaviours_, nullptr);
  for (std::size_t i = 0; i < behaviours_.size(); ++i)
    behaviours_[i]->updateSlot_ = static_cast<int>(i);
  behavioursDirty_ = false;
}

// ---------------------------------------------------------------- cameras

void Engine::registerCamera(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
    cameras_.push_back(&camera);
}
void Engine::unregisterCamera(Camera& camera) {
  std::erase(cameras_, &camera);
}

Camera* Engine::mainCamera() const {
  Camera* best = nullptr;
  for (Camera* c : cameras_) {
    if (!c->isActiveAndEnabled()) continue;
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

// ---------------------------------------------------------------- scenes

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

std::shared_ptr<SceneOperation> Engine::loadSceneAsync(const std::string& name) {
  auto op = std::make_shared<SceneOperation>();
  op->kind = SceneOperation::Kind::Load;
  op->name = name;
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

// ---------------------------------------------------------------- loop

template <class Hook>
void Engine::forBehaviours(Hook hook, const char* what) {
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || !b->started_ || !b->enabled_ || !b->object_->activeInHierarchy_) continue;
    try {
      hook(*b);
    } catch (const std::exception& e) {
      log_.error(b->typeName() + " on '" + b->object_->name_ + "' failed in " + what + ": " +
                 e.what());
    }
  }
}

void Engine::runStarts() {
  if (pendingStart_.empty()) return;
  auto pending = pendingStart_;
  for (Behaviour* b : pending) {
    // A start may destroy or disable others: re-check that each is still waiting.
    if (std::find(pendingStart_.begin(), pendingStart_.end(), b) == pendingStart_.end()) continue;
    if (b->started_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    std::erase(pendingStart_, b);
    try {
      b->onStart();
    } catch (const std::exception& e) {
      log_.error(b->typeName() + " on '" + b->object_->name_ +
                 "' failed in its first frame: " + e.what());
    }
  }
}

namespace {
double msSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
}  // namespace

void Engine::runFixedStep() {
  const auto t0 = std::chrono::steady_clock::now();
  time_.inFixedStep_ = true;
  time_.deltaTime_ = static_cast<float>(Time::kFixedStep);
  forBehaviours([](Behaviour& b) { b.onFixedUpdate(); }, "a physics step");
  for (auto& m : modules_) m->physicsStep(static_cast<float>(Time::kFixedStep));
  scheduler_.resumeFixedStep();
  time_.fixedTime_ += Time::kFixedStep;
  ++time_.stepCount_;
  time_.inFixedStep_ = false;
  const double ms = msSince(t0);
  timings_.lastStepMs = ms;
  timings_.maxStepMs = std::max(timings_.maxStepMs, ms);
  timings_.totalStepMs += ms;
  ++timings_.steps;
}

void Engine::frame(double realSeconds) {
  const auto t0 = std::chrono::steady_clock::now();
  const double dt = std::clamp(realSeconds, 0.0, Time::kMaxFrame);
  const double scaled = dt * time_.timeScale_;
  ++time_.framesBegun_;
  log_.setFrame(time_.frameCount_);

  // (1) input, then the first-frame hooks of everything created since the last frame.
  for (auto& m : modules_) m->beginFrame();
  runStarts();

  // (2) fixed physics steps as scaled time demands.
  time_.accumulator_ += scaled;
  while (time_.accumulator_ + 1e-9 >= Time::kFixedStep) {
    time_.accumulator_ -= Time::kFixedStep;
    runFixedStep();
  }

  // Game time for this frame.
  time_.time_ += scaled;
  time_.unscaledTime_ += dt;
  time_.deltaTime_ = static_cast<float>(scaled);
  time_.unscaledDelta_ = static_cast<float>(dt);

  // (3) taps.
  for (auto& m : modules_) m->afterPhysics();

  // (4) per-frame work.
  forBehaviours([](Behaviour& b) { b.onUpdate(); }, "a frame");
  scheduler_.resumeFrame();
  for (auto& m : modules_) m->animate(static_cast<float>(scaled));
  forBehaviours([](Behaviour& b) { b.onLateUpdate(); }, "after a frame");
  processDestroys();
  processSceneChanges();
  compactBehaviours();

  // (5) draw, (6) end of frame.
  for (auto& m : modules_) m->draw();
  scheduler_.resumeEndOfFrame();
  processDestroys();
  compactBehaviours();
  for (auto& m : modules_) m->endFrame();
  if (settings_->dirty()) settings_->commit();
  ++time_.frameCount_;
  const double ms = msSince(t0);
  timings_.lastFrameMs = ms;
  timings_.maxFrameMs = std::max(timings_.maxFrameMs, ms);
  timings_.totalFrameMs += ms;
  ++timings_.frames;
}

void Engine::postLifeEvent(LifeEvent event) {
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || !b->object_->activeInHierarchy_) continue;
    try {
      b->onLifeEvent(event);
    } catch (const std::exception& e) {
      log_.error(b->typeName() + " failed on a life event: " + e.what());
    }
  }
  for (auto& m : modules_) m->lifeEvent(event);
  settings_->commit();
  if (event == LifeEvent::Quit) quitRequested_ = true;
}

}  // namespace platform
