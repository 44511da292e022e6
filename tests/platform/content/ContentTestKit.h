#pragma once
// A temporary content folder written by the test, and a registered probe component whose hooks
// go to a shared trace.

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "support/QuietOptions.h"
#include "support/TempDir.h"

namespace content_test {

class ContentFolder {
 public:
  ContentFolder() : dir_("shardline-content") {
    std::filesystem::create_directories(root() / "scenes");
    std::filesystem::create_directories(root() / "templates");
  }

  const std::filesystem::path& root() const { return dir_.path(); }
  // Writes content/<relative> and returns its full path.
  std::filesystem::path write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = root() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return file;
  }

 private:
  test_support::TempDir dir_;
};

// Registered as "ContentProbe": label, speed (float), count (int), offset (vec3), target (object
// reference), peers (list of references) and the run state "hits".
struct ContentProbe : platform::Behaviour {
  std::string label;
  float speed = 0;
  int count = 0;
  glm::vec3 offset{0};
  platform::Ref<platform::SceneObject> target;
  std::vector<platform::Ref<platform::SceneObject>> peers;
  int hits = 0;

  // Every probe's hooks, as "label:hook", across engines (cleared by each test).
  static std::vector<std::string>& trace();
  void onCreate() override { trace().push_back(label + ":create"); }
  void onStart() override { trace().push_back(label + ":start"); }
  void onDestroy() override { trace().push_back(label + ":destroy"); }
};

inline platform::EngineOptions quietEngine(const std::filesystem::path& contentRoot = {}) {
  return test_support::quietOptions({.contentRoot = contentRoot});
}

// Number of objects in every loaded scene, active or not.
inline int objectCount(const platform::Engine& engine) {
  int n = 0;
  engine.forEachObject([&](platform::SceneObject&) { ++n; });
  return n;
}

}  // namespace content_test
