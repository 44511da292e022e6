// The engine's objects: creation, look-ups, copies and the object tree.

#include "platform/core/Engine.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"

namespace platform {

// With a parent, the object joins the parent's scene; otherwise it becomes a root of the scene for
// new objects, and an "Untitled" scene is created when there is none.
SceneObject& Engine::createObject(std::string name, Transform* parent) {
  if (parent) {
    Scene* scene = parent->object().scene();
    return createObjectIn(*scene, std::move(name), parent);
  }
  Scene* scene = sceneForNewObjects();
  if (!scene) scene = &createScene("Untitled");
  return createObjectIn(*scene, std::move(name), nullptr);
}

// Fills in the links and flags first and calls notifyActivated last, so activation sees an object
// already in the tree. A dormant object keeps live_ false even in a live scene, so that call is
// skipped for it.
SceneObject& Engine::createObjectIn(Scene& scene, std::string name, Transform* parent,
                                    bool dormant) {
  auto obj = std::make_unique<SceneObject>(*this, std::move(name));
  // Taken before obj is moved into a list. The object itself stays where it is on the heap, so the
  // reference outlives the move and any growth of the vector.
  SceneObject& ref = *obj;
  ref.scene_ = &scene;
  if (parent) {
    SceneObject& p = parent->object();
    ref.parent_ = &p;
    // The parent's scene wins over the scene argument, so a child cannot end up in a different
    // scene from its parent.
    ref.scene_ = p.scene_;
    ref.activeInHierarchy_ = p.activeInHierarchy_;
    ref.live_ = p.live_ && !dormant;
    p.children_.push_back(std::move(obj));
  } else {
    ref.live_ = scene.live_ && !dormant;
    scene.roots_.push_back(std::move(obj));
  }
  // Created straight into a live scene: it is active from now on.
  if (ref.live_ && ref.activeInHierarchy_) notifyActivated(ref);
  return ref;
}

// Walks the live scenes depth first, parents before children, until fn returns false. fn must not
// add or remove roots or children, since that would invalidate the iterators of the loops in
// progress.
void Engine::forEachActiveObject(const std::function<bool(SceneObject&)>& fn) const {
  std::function<bool(SceneObject&)> visit = [&](SceneObject& o) {
    // Returning true skips this object and its whole sub-tree but lets the walk go on; false would
    // end it for all remaining scenes.
    if (!o.activeInHierarchy_ || o.destroyPending_) return true;
    if (!fn(o)) return false;
    for (auto& c : o.children_) {
      if (!visit(*c)) return false;
    }
    return true;
  };
  for (auto& s : sceneManager_.scenes()) {
    if (!s->live_) continue;
    for (auto& r : s->roots_) {
      if (!visit(*r)) return;
    }
  }
}

// Unlike forEachActiveObject, this also visits inactive objects, those waiting to be destroyed and
// scenes that are not live, and fn cannot stop it.
void Engine::forEachObject(const std::function<void(SceneObject&)>& fn) const {
  std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
    fn(o);
    for (auto& c : o.children_) visit(*c);
  };
  for (auto& s : sceneManager_.scenes()) {
    for (auto& r : s->roots_) visit(*r);
  }
}

// Matches the first name by walking the active objects, then resolves the remainder below each
// match. For "/A/B/C", fromRoot is true, first is "A" and rest is "B/C"; without the leading
// slash, "A" may sit at any depth.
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
    // Returning true moves on to the next object called first: if two objects are named "A" and
    // only the second has a child "B", "A/B" is still found.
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

// Results come in walk order, parents before children; the callback returns true throughout so
// that the walk does not stop at the first match.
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

// Works in stages: clone the tree, copy the component fields, link the copy under its parent or
// scene, place it, then make it live. Hooks that run on going live therefore find fields,
// references and position complete. The position is applied only when both pointers are given.
SceneObject& Engine::instantiateAt(const SceneObject& original, Transform* parent,
                                   const glm::vec3* position, const glm::quat* rotation) {
  std::unordered_map<const Object*, Object*> map;
  std::vector<std::pair<Component*, const Component*>> pairs;
  std::unique_ptr<SceneObject> copy = cloneTree(*this, original, map, pairs);
  // Null means the target lies outside the copied tree. The remap of a Ref then leaves it
  // unchanged, so the copy goes on pointing at the same outside object as the original.
  const RefRemap remap = [&map](const Object* o) -> Object* {
    auto it = map.find(o);
    return it == map.end() ? nullptr : it->second;
  };
  // Fields are copied only after the whole tree is cloned, because a component may refer to an
  // object that comes later in the tree and would not be in the map yet.
  for (auto& [dst, src] : pairs) {
    if (const TypeInfo* info = ComponentRegistry::instance().find(*src)) {
      for (const FieldInfo& f : info->fields) {
        if (f.copy) f.copy(*dst, *src, remap);
      }
    }
  }
  SceneObject& ref = *copy;
  Scene* scene = parent ? parent->object().scene_ : sceneForNewObjects();
  if (!scene) scene = &createScene("Untitled");
  ref.scene_ = scene;
  // The clone was built before it had a scene, so every descendant needs the scene set, not just
  // the top object.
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
  // Whether the copy is active depends on the parent it has just been linked to, so this has to
  // come before goLive.
  refreshActive(ref);
  if (scene->live_) goLive(ref);
  return ref;
}

SceneObject& Engine::instantiate(const SceneObject& original, const glm::vec3& position,
                                 const glm::quat& rotation, Transform* parent) {
  return instantiateAt(original, parent, &position, &rotation);
}

// Returns null when no template source is set, when the source throws a std::exception (both are
// logged), or when it returns null itself. The source builds the object; activation is left to
// this method, after loading has finished.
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

// Recursively builds an unattached copy. The map receives each object, transform and copied
// component for remapping; pairs lists the components whose fields instantiateAt still has to
// copy.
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
    // The new object already has its own transform, filled in above, so attaching another from the
    // list would duplicate it.
    if (c.get() == &st) continue;
    const TypeInfo* info = ComponentRegistry::instance().find(*c);
    // A component that cannot be created is left out of both map and pairs; the rest of the tree
    // is still copied.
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

// Moves an object with its sub-tree to the end of the new parent's children, or of a scene's roots
// when newParent is null. It also accepts a fresh clone that no list owns yet.
void Engine::reparent(SceneObject& object, SceneObject* newParent) {
  // The scene test lets an object with neither parent nor scene through, so that it can still be
  // made a root.
  if (newParent == object.parent_ && object.scene_) return;
  // Starting at newParent itself also rejects parenting an object to itself; either case would
  // make a cycle and the recursive walks would not end.
  for (SceneObject* p = newParent; p; p = p->parent_) {
    if (p == &object) {
      log_.error("Cannot parent '" + object.name_ + "' under its own descendant");
      return;
    }
  }
  std::unique_ptr<SceneObject> owned = detach(object);
  // Either way holder becomes the sole owner. For a fresh clone the caller still has its own
  // unique_ptr and must release it afterwards, as cloneTree does, or the object would be deleted
  // twice.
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
    // A former child stays in its current scene as a root; the active scene is used only for an
    // object that has none.
    Scene* scene = object.scene_ ? object.scene_ : sceneManager_.active();
    if (!scene) scene = &createScene("Untitled");
    object.scene_ = scene;
    scene->roots_.push_back(std::move(holder));
  }
  refreshActive(object);
}

// Hands ownership to the caller, so dropping the result destroys the object. parent_ and scene_
// keep their old values until the caller sets them. Null means that no list owns the object.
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

// The object must have a parent or a scene, since one of them supplies the list.
void Engine::moveSibling(SceneObject& object, int index) {
  auto& list = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
  if (it == list.end()) return;
  std::unique_ptr<SceneObject> owned = std::move(*it);
  list.erase(it);
  // Clamped after the removal, so index is the final position. In A B C D, moving A to 2 leaves B
  // C D and gives B C A D; an index of 9 becomes 3, the end.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, std::move(owned));
}

const std::vector<std::unique_ptr<SceneObject>>& Engine::rootsOf(const SceneObject& object) const {
  // Static, so the returned reference stays valid for an object without a scene.
  static const std::vector<std::unique_ptr<SceneObject>> kNone;
  return object.scene_ ? object.scene_->roots_ : kNone;
}

}  // namespace platform
