// "Level1" with its rooms streamed (the shipped level: two rooms live, seams switch the next one
// on and destroy the one behind, one recentring) against the same level with every room live
// from the start and no seams (the level as it was before streaming). Both are flown headless by
// the autoplay player with the same seed; the figures are game seconds per wall second, the
// peak of live (active) objects and of live rigid bodies, and the mean cost of a physics step.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "app/Harness.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "run/BaseSystem.h"

namespace {

namespace fs = std::filesystem;

struct Flight {
  double gameSeconds = 0, wallSeconds = 0, stepMs = 0;
  long peakObjects = 0, peakBodies = 0;
  int stars = 0;
};

fs::path tempDir(const char* what) {
  std::string pattern = (fs::temp_directory_path() / (std::string(what) + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// Drops the streaming seams and the recentring, and makes every module live.
void unstream(nlohmann::ordered_json& o) {
  if (o.contains("components")) {
    auto& cs = o["components"];
    cs.erase(std::remove_if(cs.begin(), cs.end(),
                            [](const auto& c) {
                              const std::string t = c.value("type", "");
                              return t == "ModuleActions" || t == "DestroyRoom" ||
                                     (t == "TriggerActions" && c.value("Use_rf", false));
                            }),
             cs.end());
  }
  if (o.value("name", "").rfind("Module ", 0) == 0) o.erase("active");
  if (o.contains("children"))
    for (auto& c : o["children"]) unstream(c);
}

// A content folder like the shipped one whose Level1 does not stream (the speed marks after the
// recentring go back to their unshifted values).
fs::path unstreamedContent() {
  const fs::path shipped = SHARDLINE_CONTENT_DIR;
  const fs::path dir = tempDir("shardline-bench-content");
  for (const auto& e : fs::directory_iterator(shipped))
    if (e.path().filename() != "scenes")
      fs::create_directory_symlink(e.path(), dir / e.path().filename());
  fs::create_directory(dir / "scenes");
  for (const auto& e : fs::directory_iterator(shipped / "scenes"))
    if (e.path().filename() != "Level1.json")
      fs::copy(e.path(), dir / "scenes" / e.path().filename());
  nlohmann::ordered_json level;
  std::ifstream(shipped / "scenes" / "Level1.json") >> level;
  for (auto& o : level["objects"]) unstream(o);
  std::function<void(nlohmann::ordered_json&)> marks = [&](nlohmann::ordered_json& o) {
    if (o.contains("components"))
      for (auto& c : o["components"])
        if (c.value("type", "") == "BaseSystem") {
          auto& d = c["Distance_activate"];
          for (std::size_t i = 3; i < d.size(); ++i) d[i] = d[i].get<float>() + 520;
        }
    if (o.contains("children"))
      for (auto& c : o["children"]) marks(c);
  };
  for (auto& o : level["objects"]) marks(o);
  std::ofstream(dir / "scenes" / "Level1.json") << level.dump();
  return dir;
}

Flight fly(const fs::path& content) {
  const fs::path data = tempDir("shardline-bench-data");
  app::HarnessOptions o;
  o.headless = true;
  o.scene = "Level1";
  o.autoplay = true;
  o.seed = 1;
  o.seconds = 150;
  o.dataDir = data.string();
  o.contentDir = content.string();
  Flight f;
  {
    app::Harness harness(o);
    harness.setup();
    platform::Engine& engine = harness.engine();
    platform::SceneObject* camera = engine.find("Main Camera");
    BaseSystem* run = camera ? camera->getComponent<BaseSystem>() : nullptr;
    if (!run) throw std::runtime_error("Level1 has no run controller on Main Camera");
    const auto t0 = std::chrono::steady_clock::now();
    double counting = 0;
    long frame = 0;
    while (!harness.finished()) {
      harness.step();
      // Counting is not part of the flight's cost: it is timed and taken off.
      if (++frame % 30 == 0) {
        const auto c0 = std::chrono::steady_clock::now();
        long objects = 0;
        engine.forEachActiveObject([&](platform::SceneObject&) {
          ++objects;
          return true;
        });
        const long bodies =
            static_cast<long>(engine.findObjectsOfType<platform::Rigidbody>().size());
        f.peakObjects = std::max(f.peakObjects, objects);
        f.peakBodies = std::max(f.peakBodies, bodies);
        counting += std::chrono::duration<double>(std::chrono::steady_clock::now() - c0).count();
      }
      if ((run->finished || run->time_up == 2) && run->Current_speed <= 0.001f) break;
    }
    f.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() - counting;
    f.gameSeconds = engine.time().time();
    const auto& t = engine.timings();
    f.stepMs = t.steps ? t.totalStepMs / static_cast<double>(t.steps) : 0;
    f.stars = run->stars;
  }
  fs::remove_all(data);
  return f;
}

void report(benchmark::State& state, const char* name, const Flight& f) {
  state.counters["game_s_per_wall_s"] = f.gameSeconds / f.wallSeconds;
  state.counters["peak_objects"] = static_cast<double>(f.peakObjects);
  state.counters["peak_bodies"] = static_cast<double>(f.peakBodies);
  state.counters["step_ms"] = f.stepMs;
  state.counters["stars"] = f.stars;
  std::printf(
      "%s: %.1f game s in %.3f wall s = %.0fx real time; peak %ld live objects, %ld live "
      "bodies; %.3f ms a physics step; %d stars\n",
      name, f.gameSeconds, f.wallSeconds, f.gameSeconds / f.wallSeconds, f.peakObjects,
      f.peakBodies, f.stepMs, f.stars);
}

void BM_Level1Streamed(benchmark::State& state) {
  Flight last;
  for (auto _ : state) last = fly(SHARDLINE_CONTENT_DIR);
  report(state, "Level1 streamed", last);
}
BENCHMARK(BM_Level1Streamed)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Level1AllRoomsLive(benchmark::State& state) {
  const fs::path content = unstreamedContent();
  Flight last;
  for (auto _ : state) last = fly(content);
  report(state, "Level1 with every room live (baseline)", last);
  fs::remove_all(content);
}
BENCHMARK(BM_Level1AllRoomsLive)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
