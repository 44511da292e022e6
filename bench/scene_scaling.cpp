// How the cost of a scene grows with its size: generated scenes of N = 100, 300, 1,000 and 3,000
// glass targets (the Level1 template) and of N dynamic shard pieces, loaded from files and run
// headless. Counters per N: the load and first frame of the target scene with "Pyramides" as
// its last object (the worst place for the targets' look-ups), a frame of its first two seconds
// (bodies still awake) and an idle frame after them (averaged over 10 s, it is short), and a
// physics step of the shards falling and settling on a floor, spread out so they do not pile: the
// floor grows with N, so each shard meets the same (one floor pair, four contact points once
// landed, no shard touching another) and the figure grows with N only as the engine does.
// Target: from 1,000 to 3,000 (3x the objects) each figure grows at most 3.3x; compare the
// rows of one run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/runtime/Runtime.h"
#include "support/QuietOptions.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "shardline-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Milliseconds of this thread's CPU time: the engine runs on one thread, and on a shared machine
// the time others take from it is not its cost.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

json camera() {
  return {{"name", "Main Camera"},
          {"tag", "MainCamera"},
          {"position", {0, 8, -20}},
          {"components", json::array({{{"type", "Camera"}}})}};
}

json floorOf(float size) {
  return {{"name", "Floor"},
          {"position", {0, -0.5, 0}},
          {"components", json::array({{{"type", "BoxCollider"}, {"size", {size, 1, size}}}})}};
}

// Positions on a square grid `spacing` apart, centred on the origin.
json gridPosition(int i, int n, float spacing, float y) {
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  const float half = 0.5f * spacing * static_cast<float>(side - 1);
  return {spacing * static_cast<float>(i % side) - half, y,
          spacing * static_cast<float>(i / side) - half};
}

fs::path writeScene(const fs::path& dir, const std::string& name, const json& objects) {
  const fs::path file = dir / (name + ".json");
  std::ofstream(file) << json{{"objects", objects}}.dump();
  return file;
}

// N glass targets, then the "Pyramides" clone centre after them all.
fs::path targetScene(const fs::path& dir, int n) {
  json objects = json::array({camera(), floorOf(4.0f * std::sqrt(static_cast<float>(n)) + 10)});
  for (int i = 0; i < n; ++i) {
    objects.push_back({{"template", "Targets/Glass pyramid 1"},
                       {"name", "Target " + std::to_string(i)},
                       {"position", gridPosition(i, n, 3.0f, 0.0f)}});
  }
  objects.push_back({{"name", "Pyramides"}});
  return writeScene(dir, "Targets" + std::to_string(n), objects);
}

// N dynamic shard pieces of one set, each a convex hull, a metre and a half apart.
fs::path shardScene(const fs::path& dir, int n) {
  json objects = json::array({camera(), floorOf(1.5f * std::sqrt(static_cast<float>(n)) + 10)});
  const json hull = {{-0.2, -0.15, -0.2},
                     {0.2, -0.15, -0.2},
                     {0.2, -0.15, 0.2},
                     {-0.2, -0.15, 0.2},
                     {0.0, 0.25, 0.05}};
  for (int i = 0; i < n; ++i) {
    objects.push_back(
        {{"name", "Shard " + std::to_string(i)},
         {"position", gridPosition(i, n, 1.5f, 0.6f + 0.1f * static_cast<float>(i % 7))},
         {"rotation", {10.0 * (i % 5), 37.0 * i, 0}},
         {"components",
          json::array({{{"type", "MeshRenderer"}, {"mesh", "shard/pyramid/101/7/0"}},
                       {{"type", "MeshCollider"}, {"convex", true}, {"vertices", hull}},
                       {{"type", "Rigidbody"}, {"mass", 0.05}}})}});
  }
  return writeScene(dir, "Shards" + std::to_string(n), objects);
}

platform::RuntimeOptions options() {
  platform::RuntimeOptions o;
  o.engine = test_support::quietOptions({.contentRoot = SHARDLINE_CONTENT_DIR});
  return o;
}

void BM_GlassTargets(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TempDir dir;
  const fs::path file = targetScene(dir.path(), n);
  constexpr int kFrames = 120;
  constexpr int kIdleFrames = 600;
  double firstMs = 0, earlyMs = 0, frameMs = 0;
  for (auto _ : state) {
    platform::Runtime runtime(options());
    const double t0 = cpuMs();
    runtime.openSceneFile(file);
    runtime.runFrame(1.0 / 60.0);
    firstMs += (cpuMs() - t0);
    for (int i = 0; i < 10; ++i) runtime.runFrame(1.0 / 60.0);  // blasts and routines settle
    // The first two seconds: the targets' bodies are awake until they have stood still that
    // long; then the scene is idle.
    const double t1 = cpuMs();
    for (int i = 0; i < kFrames; ++i) runtime.runFrame(1.0 / 60.0);
    earlyMs += (cpuMs() - t1) / kFrames;
    for (int i = 0; i < 30; ++i) runtime.runFrame(1.0 / 60.0);
    const double t2 = cpuMs();
    for (int i = 0; i < kIdleFrames; ++i) runtime.runFrame(1.0 / 60.0);
    frameMs += (cpuMs() - t2) / kIdleFrames;
  }
  const double k = static_cast<double>(state.iterations());
  state.counters["objects"] = n;
  state.counters["load_and_first_frame_ms"] = firstMs / k;
  state.counters["early_frame_ms"] = earlyMs / k;
  state.counters["idle_frame_ms"] = frameMs / k;
}
BENCHMARK(BM_GlassTargets)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_DynamicShards(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TempDir dir;
  const fs::path file = shardScene(dir.path(), n);
  constexpr int kSteps = 100;  // 2 s: falling, landing, coming to rest
  double stepMs = 0;
  for (auto _ : state) {
    platform::Runtime runtime(options());
    runtime.openSceneFile(file);
    runtime.runFrame(platform::Time::kFixedStep);
    const double t0 = cpuMs();
    for (int i = 0; i < kSteps; ++i) runtime.runFrame(platform::Time::kFixedStep);
    stepMs += (cpuMs() - t0) / kSteps;
  }
  state.counters["objects"] = n;
  state.counters["step_ms"] = stepMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DynamicShards)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
