// Loading a scene of 2,000 objects and 5,000 components from its file (target: at most 50 ms):
// read, parse, build, resolve references and activate. The file is generated in the setup. The
// baseline is parsing the same JSON alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/content/ContentLibrary.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "support/QuietOptions.h"

namespace {

using namespace platform;

// Times opening one generated scene file through the engine against parsing the same text with
// nlohmann::json. The two behaviours are registered by name so that the "type" entries written by
// sceneJson can be turned into components. Both benchmarks share the content built by content(),
// which they call before their loops, so generating and writing the file is never timed.
struct BenchMover : Behaviour {
  float speed = 0;
  glm::vec3 direction{0, 0, 1};
  Ref<SceneObject> target;
};
struct BenchTag : Behaviour {
  std::string label;
  int index = 0;
  Color tint;
};

// Runs during static initialisation, before main. The type and field names must match the strings
// in sceneJson.
const Registration<BenchMover> moverRegistration("BenchMover", [](auto& t) {
  t.field("speed", &BenchMover::speed);
  t.field("direction", &BenchMover::direction);
  t.field("target", &BenchMover::target);
});
const Registration<BenchTag> tagRegistration("BenchTag", [](auto& t) {
  t.field("label", &BenchTag::label);
  t.field("index", &BenchTag::index);
  t.field("tint", &BenchTag::tint);
});

class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "shardline-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and path_ is taken only
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// 400 roots with 4 children each; 5,000 components spread over the 2,000 objects, half of them
// movers whose target references another root.
nlohmann::json sceneJson() {
  using nlohmann::json;
  constexpr int kRoots = 400, kChildren = 4, kComponents = 5000, kObjects = kRoots * 5;
  std::vector<json> objects(kObjects);
  for (int i = 0; i < kObjects; ++i) {
    json& o = objects[i];
    o["name"] = "Object" + std::to_string(i);
    o["position"] = {i * 0.5, 0, 1};
    o["rotation"] = {0, i % 360, 0};
    // Object i belongs to root i / 5: object 5 is "root1" and objects 6 to 9 are its children.
    // Only roots get an id for targets to name.
    if (i % 5 == 0) o["id"] = "root" + std::to_string(i / 5);
    o["components"] = json::array();
  }
  for (int c = 0; c < kComponents; ++c) {
    json comp;
    if (c % 2 == 0) {
      comp = {{"type", "BenchMover"},
              {"speed", 1.5},
              {"direction", {0, 0, 1}},
              {"target", "root" + std::to_string((c / 2) % kRoots)}};
    } else {
      comp = {{"type", "BenchTag"}, {"label", "tag"}, {"index", c}, {"tint", "#ff8800"}};
    }
    // Objects 0 to 999 get three components and the rest two. As kObjects is even, even objects
    // hold only movers and odd ones only tags: c = 2802 puts a mover aimed at "root201" on object
    // 802.
    objects[c % kObjects]["components"].push_back(comp);
  }
  json roots = json::array();
  for (int r = 0; r < kRoots; ++r) {
    // Copies the object, so components must already be attached.
    json root = objects[r * 5];
    root["children"] = json::array();
    for (int k = 1; k <= kChildren; ++k) root["children"].push_back(objects[r * 5 + k]);
    roots.push_back(root);
  }
  return {{"objects", roots}};
}

struct BenchContent {
  TempDir dir;
  std::string text;
  BenchContent() {
    std::filesystem::create_directories(dir.path() / "scenes");
    text = sceneJson().dump(1);
    // The temporary stream closes at the end of this statement, flushing the file before a load
    // reads it.
    std::ofstream(dir.path() / "scenes" / "Big.json") << text;
  }
};

BenchContent& content() {
  // Built once on first use; its destruction at exit removes the folder.
  static BenchContent c;
  return c;
}

void BM_LoadSceneFromFile(benchmark::State& state) {
  BenchContent& c = content();
  ContentLibrary library(c.dir.path());
  const EngineOptions options = test_support::quietOptions();
  int objects = 0, components = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>(options);
    library.install(*engine);
    state.ResumeTiming();
    engine->openScene("Big");
    // Counting and engine teardown stay off the clock.
    state.PauseTiming();
    objects = components = 0;
    engine->forEachObject([&](SceneObject& o) {
      ++objects;
      components += static_cast<int>(o.components().size()) - 1;  // besides the transform
    });
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = objects;
  state.counters["components"] = components;
  state.counters["file_kB"] = static_cast<double>(c.text.size()) / 1024.0;
}
BENCHMARK(BM_LoadSceneFromFile)->Unit(benchmark::kMillisecond);

void BM_ParseJsonOnlyBaseline(benchmark::State& state) {
  BenchContent& c = content();
  for (auto _ : state) {
    nlohmann::json j = nlohmann::json::parse(c.text);
    // Keeps the parse from being optimised away. Freeing j is timed too, unlike the engine's
    // teardown above.
    benchmark::DoNotOptimize(j);
  }
}
BENCHMARK(BM_ParseJsonOnlyBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
