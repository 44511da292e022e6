#pragma once
// A loaded scene: a name and the root objects it owns.

#include <memory>
#include <string>
#include <vector>

namespace platform {

class SceneObject;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  // Activated: its objects run their lifecycle.
  bool live() const { return live_; }
  bool persistent() const { return persistent_; }

 private:
  friend class Engine;
  friend class SceneManager;
  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  bool live_ = false;
  bool persistent_ = false;
  bool unloading_ = false;
};

}  // namespace platform
