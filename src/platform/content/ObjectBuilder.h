#pragma once
// Builds scene objects from their JSON description (scene files and templates): the object's
// own keys, its components and their fields, children and template instances. References are
// resolved once every object of the file exists. Errors name the file, object and field.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/content/MonotonicArena.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace platform {

class ContentLibrary;
class Engine;
class Scene;
class SceneObject;
class Transform;
struct TypeInfo;

class ObjectBuilder : public LoadContext {
 public:
  ObjectBuilder(Engine& engine, const ContentLibrary& library, Scene& scene, std::string file);

  // Builds one object (and its sub-tree) under parent.
  SceneObject& build(const Json& description, Transform* parent);
  // Resolves every reference and applies template overrides; call once after building.
  void finish();
  // Runs fn (build and finish calls); any exception other than a ContentError becomes one that
  // says where the builder was.
  void guarded(const std::function<void()>& fn);
  // Destroys what was built (after a failure, so nothing half-built is left behind).
  void discard();

  // LoadContext
  Engine& engine() override { return engine_; }
  SceneObject* objectById(const std::string& id) override;
  void defer(std::function<void()> fn) override { deferred_.push_back(std::move(fn)); }
  std::string where() const override;
  std::filesystem::path contentRoot() const override;
  std::string scopedId(const std::string& id) const override { return idPrefix_ + id; }

 private:
  SceneObject& buildObject(const Json& d, Transform* parent, const std::string& idPrefix);
  SceneObject& buildInstance(const Json& d, Transform* parent, const std::string& idPrefix);
  void buildComponent(SceneObject& object, const Json& c);
  void applyOverrides(SceneObject& root, const Json& overrides);
  SceneObject& createObject(const std::string& name, Transform* parent);
  // Reads d[key] into value when present (field_ names it meanwhile).
  template <class V>
  bool readKey(const Json& d, const char* key, V& value);
  // tag, layer, position, rotation, scale and active.
  void readCommonKeys(const Json& d, SceneObject& o);
  void setField(Component& component, const TypeInfo& info, const std::string& type,
                const std::string& field, const Json& value);
  void registerId(const std::string& id, SceneObject& object);
  [[noreturn]] void failHere(const std::string& what) const;
  bool parentIsOurs(Transform* parent) const;

  Engine& engine_;
  const ContentLibrary& library_;
  Scene& scene_;
  std::string topFile_;  // the file this builder was asked to load
  // The file being read now: topFile_, or a template's (the library keeps its name).
  const std::string* file_ = &topFile_;
  // Ids of the whole load (tens of thousands in a big scene): kept in one arena that goes with the
  // builder, so they are laid out together and let go of at once.
  struct IdHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using IdEntry = std::pair<const std::string_view, SceneObject*>;
  MonotonicArena idArena_;
  std::unordered_map<std::string_view, SceneObject*, IdHash, std::equal_to<>,
                     ArenaAllocator<IdEntry>>
      ids_{0, IdHash{}, std::equal_to<>{}, ArenaAllocator<IdEntry>(idArena_)};
  std::vector<Ref<SceneObject>> created_;  // top-level objects built here
  // The parent the object being built goes under (null for a scene root): every other parent
  // met outside templates is an object built here (instances have no children).
  Transform* outerParent_ = nullptr;
  std::vector<std::function<void()>> deferred_;
  std::vector<std::string> fileStack_;
  // Where we are, for messages.
  std::string object_, component_, field_;
  std::string idPrefix_;
  int depth_ = 0;    // template instances inside each other
  int nesting_ = 0;  // objects inside each other (children and instances)
  int objectCount_ = 0;
  int anonymous_ = 0;
};

}  // namespace platform
