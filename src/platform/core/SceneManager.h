#pragma once
// The engine's loaded scenes: which is active, the persistent scene (objects that survive scene
// changes), the scene of the code that is running (where new root objects go), the scene list and
// the history; opening a scene now, loading one that replaces all at the end of the frame, and
// additive asynchronous loads and unloads that advance one stage per frame. The engine owns one
// and forwards its scene calls to it; its lifecycle work (bringing objects alive, tearing them
// down) stays the engine's.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneOperation.h"

namespace platform {

class Engine;

class SceneManager {
 public:
  // Fills a freshly created (not yet activated) scene with the content of the named scene.
  // Throws ContentError for bad content.
  using Source = std::function<void(Engine&, Scene&)>;

  explicit SceneManager(Engine& engine) : engine_(engine) {}
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  void setList(std::vector<std::string> names) { list_ = std::move(names); }
  const std::vector<std::string>& list() const { return list_; }
  void setSource(Source source) { source_ = std::move(source); }
  const std::vector<std::string>& history() const { return history_; }

  Scene& create(std::string name);
  Scene* active() const { return active_; }
  bool setActive(Scene& scene);
  Scene* byName(std::string_view name) const;
  Scene* forNewObjects() const;
  Scene* codeScene() const { return codeScene_; }
  void setCodeScene(Scene* scene) { codeScene_ = scene; }

  void openFirst();
  void open(const std::string& name);
  void load(const std::string& name) { pendingLoad_ = name; }
  std::shared_ptr<SceneOperation> loadAsync(const std::string& name, bool allowActivation);
  std::shared_ptr<SceneOperation> unloadAsync(Scene& scene);
  // The frame's scene changes, after its deferred destroys: operations advance, a pending load
  // replaces the scenes (its bad content propagates to the caller).
  void processChanges();

  void makePersistent(SceneObject& object);
  // Tears every object of every scene down and drops the scenes (the engine's end).
  void teardownAll();

 private:
  Scene& build(const std::string& name);
  void activate(Scene& scene);
  void unloadNow(Scene& scene);

  Engine& engine_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* codeScene_ = nullptr;  // the scene of the component whose code is running
  Scene* persistent_ = nullptr;
  std::vector<std::string> list_;
  std::vector<std::string> history_;
  Source source_;
  std::string pendingLoad_;
  std::vector<std::shared_ptr<SceneOperation>> operations_;
  std::vector<Ref<SceneObject>> pendingPersistent_;  // of scenes not yet activated
};

}  // namespace platform
