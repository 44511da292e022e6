#pragma once
// The engine: owns the scenes and their objects, time, the routine scheduler, the log, random
// numbers, the settings store and the modules (physics, audio, drawing, input), and runs the
// frame loop in the fixed order described in EngineModule.h.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/LifeEvent.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneOperation.h"
#include "platform/core/Time.h"

namespace platform {

class Behaviour;
class Camera;
class Component;
class SceneObserver;
class Settings;
class Transform;

// Wall-clock cost of the loop, for reports and benchmarks.
struct FrameTimings {
  double lastFrameMs = 0, maxFrameMs = 0, totalFrameMs = 0;
  double lastStepMs = 0, maxStepMs = 0, totalStepMs = 0;
  long frames = 0, steps = 0;
};

struct EngineOptions {
  std::filesystem::path dataFolder;   // empty: settings kept in memory only
  std::filesystem::path contentRoot;  // where scenes, templates and assets are found
  std::uint64_t seed = 1;
  bool headless = true;  // no window, no audio device
  glm::ivec2 screenSize{1280, 720};
  bool echoLog = true;
};

class Engine {
 public:
  // Fills a freshly created (not yet activated) scene with the content of the named scene.
  // Throws ContentError for bad content.
  using SceneSource = SceneManager::Source;
  // Builds the object tree of a template (by resource path) under `parent`, not yet live.
  using TemplateSource = std::function<SceneObject*(Engine&, const std::string&, Transform*)>;

  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineOptions& options() const { return options_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Log& log() { return log_; }
  const Log& log() const { return log_; }
  Random& random() { return random_; }
  Settings& settings() { return *settings_; }
  const Settings& settings() const { return *settings_; }
  RoutineScheduler& routines() { return scheduler_; }

  // ---- modules
  template <class M, class... Args>
  M& addModule(Args&&... args) {
    auto m = std::make_unique<M>(*this, std::forward<Args>(args)...);
    M& ref = *m;
    modules_.push_back(std::move(m));
    moduleByType_[std::type_index(typeid(M))] = &ref;
    return ref;
  }
  template <class M>
  M* module() const {
    auto it = moduleByType_.find(std::type_index(typeid(M)));
    return it == moduleByType_.end() ? nullptr : static_cast<M*>(it->second);
  }

  // ---- objects
  // A new object in the active scene (or under `parent`).
  SceneObject& createObject(std::string name, Transform* parent = nullptr);
  // In a given scene, for loaders: a dormant object runs no lifecycle until goLive (objects of
  // a scene that is not live yet are always dormant).
  SceneObject& createObjectIn(Scene& scene, std::string name, Transform* parent = nullptr,
                              bool dormant = false);
  // An active object by name, or by path "a/b" ("/a/b" from a root).
  SceneObject* find(std::string_view nameOrPath) const;
  SceneObject* findWithTag(const std::string& tag) const;
  std::vector<SceneObject*> findObjectsWithTag(const std::string& tag) const;
  template <class T>
  T* findObjectOfType() const {
    T* found = nullptr;
    forEachActiveObject([&](SceneObject& o) {
      if (!found) found = o.getComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    forEachActiveObject([&](SceneObject& o) {
      for (T* t : o.getComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // Visits active objects depth-first across loaded scenes until fn returns false.
  void forEachActiveObject(const std::function<bool(SceneObject&)>& fn) const;
  // Visits every object, active or not.
  void forEachObject(const std::function<void(SceneObject&)>& fn) const;

  // A copy of the object's sub-tree with its components and field values; references inside the
  // copy point to the copies.
  SceneObject& instantiate(const SceneObject& original, Transform* parent = nullptr);
  SceneObject& instantiate(const SceneObject& original, const glm::vec3& position,
                           const glm::quat& rotation, Transform* parent = nullptr);
  // A new object from a template resource path ("Prefabs/rate app panel"); nullptr (with a log
  // line) when it is missing or bad.
  SceneObject* instantiate(const std::string& templatePath, Transform* parent = nullptr);

  // ---- scene events (a SceneObserver registers itself for its lifetime)
  void addSceneObserver(SceneObserver& observer);
  void removeSceneObserver(SceneObserver& observer);

  // ---- scenes
  void setSceneList(std::vector<std::string> names) { sceneManager_.setList(std::move(names)); }
  const std::vector<std::string>& sceneList() const { return sceneManager_.list(); }
  void setSceneSource(SceneSource source) { sceneManager_.setSource(std::move(source)); }
  void setTemplateSource(TemplateSource source) { templateSource_ = std::move(source); }
  // An empty live scene, made active when there is none (tests and tools).
  Scene& createScene(std::string name);
  Scene* activeScene() const { return sceneManager_.active(); }
  bool setActiveScene(Scene& scene);
  // Where a new root object goes: the scene whose code is running (a hook or a routine of one of
  // its components), so that a level loaded next to the menu keeps what it makes when the menu
  // is unloaded; the active scene when that scene is persistent or going away, or outside any
  // component's code.
  Scene* sceneForNewObjects() const;
  // While alive, the running code is that of the component's scene (for the engine's hook and
  // routine calls).
  class CodeScope {
   public:
    explicit CodeScope(const Component& component);
    ~CodeScope();
    CodeScope(const CodeScope&) = delete;
    CodeScope& operator=(const CodeScope&) = delete;

   private:
    Engine& engine_;
    Scene* previous_;
  };
  Scene* sceneByName(std::string_view name) const;
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return sceneManager_.scenes(); }
  // Opens the first scene of the list now (throws ContentError for bad content).
  void openFirstScene();
  // Opens a scene by name now, replacing every loaded scene but the persistent objects.
  void openScene(const std::string& name);
  // Replaces every loaded scene (persistent objects stay) at the end of this frame.
  void loadScene(const std::string& name);
  // Loads a scene next to the others (built at the end of this frame); holds at progress 0.9
  // until allowSceneActivation, which `allowActivation` sets from the start.
  std::shared_ptr<SceneOperation> loadSceneAsync(const std::string& name,
                                                 bool allowActivation = true);
  std::shared_ptr<SceneOperation> unloadSceneAsync(Scene& scene);
  // Names of the scenes loaded so far, in order.
  const std::vector<std::string>& sceneHistory() const { return sceneManager_.history(); }

  // ---- loop
  void frame(double realSeconds);
  void postLifeEvent(LifeEvent event);
  const FrameTimings& timings() const { return timings_; }
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // ---- screen and camera
  glm::ivec2 screenSize() const { return screenSize_; }
  void setScreenSize(glm::ivec2 size) { screenSize_ = size; }
  // The first enabled camera on an active object (highest depth first).
  Camera* mainCamera() const;

  // ---- for the engine's own classes
  std::uint64_t nextTransformVersion() { return ++transformVersion_; }
  void reparent(SceneObject& object, SceneObject* newParent);
  void moveSibling(SceneObject& object, int index);
  const std::vector<std::unique_ptr<SceneObject>>& rootsOf(const SceneObject& object) const;
  void refreshActive(SceneObject& object);
  void componentEnabledChanged(Component& component);
  void requestDestroy(SceneObject& object);
  void requestDestroy(Component& component);
  void attachLifecycle(Component& component);
  // Marks a dormant sub-tree live and runs its creation hooks (after a load or a copy).
  void goLive(SceneObject& root);
  void makePersistent(SceneObject& object);
  void registerCamera(Camera& camera);
  void unregisterCamera(Camera& camera);

 private:
  friend class SceneManager;  // brings scenes' objects alive and tears them down through these
  void runStarts();
  void runFixedStep();
  void processDestroys();
  // A copy, placed at a world pose (when given) before it goes live.
  SceneObject& instantiateAt(const SceneObject& original, Transform* parent,
                             const glm::vec3* position, const glm::quat* rotation);
  void destroyNow(SceneObject& object);
  void destroyComponentNow(Component& component);
  void teardown(SceneObject& object);
  // Tell the observers, once per change: each object is alternately activated and deactivated.
  void notifyActivated(SceneObject& object);
  void notifyDeactivated(SceneObject& object);
  void activateComponent(Component& component);
  void deactivateComponent(Component& component);
  void unregisterBehaviour(Behaviour& b);
  std::unique_ptr<SceneObject> detach(SceneObject& object);
  void compactBehaviours();
  template <class Hook>
  void forBehaviours(Hook hook, std::uint8_t quietBit, const char* what);

  EngineOptions options_;
  Time time_;
  Log log_;
  Random random_;
  std::unique_ptr<Settings> settings_;
  RoutineScheduler scheduler_;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  std::unordered_map<std::type_index, EngineModule*> moduleByType_;

  SceneManager sceneManager_{*this};
  TemplateSource templateSource_;

  // A behaviour in the per-frame list, with the hooks it leaves empty (kept here so the frame's
  // passes skip them without touching the behaviour).
  struct BehaviourSlot {
    Behaviour* behaviour;
    std::uint8_t quiet;
  };
  std::vector<BehaviourSlot> behaviours_;  // creation order; null slots compacted per frame
  std::vector<Behaviour*> pendingStart_;   // created, waiting for their first frame (in order)
  std::vector<Behaviour*> starting_;       // those runStarts is going through (null: gone since)
  std::vector<Ref<SceneObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<Camera*> cameras_;
  std::vector<SceneObserver*> sceneObservers_;
  bool behavioursDirty_ = false;

  FrameTimings timings_;
  glm::ivec2 screenSize_;
  std::uint64_t transformVersion_ = 1;
  bool quitRequested_ = false;
};

}  // namespace platform
