// "Level1" headless with the autoplay player, from the start to the end of the run (the finish,
// or a time-up): game seconds simulated per wall second (target: at least 50x) and the busiest
// physics step in milliseconds. The baseline is the same level flown without taps for the same
// game time, so the ratio shows what breaking glass and shooting obstacles cost. The whole run
// (start-up and load included) is timed by CPU time, with its allocations per frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "app/AllocationCounter.h"
#include "app/FrameSamples.h"
#include "app/Harness.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "run/BaseSystem.h"

namespace {

namespace fs = std::filesystem;

struct Flight {
  double gameSeconds = 0, wallSeconds = 0, maxStepMs = 0;
  int stars = 0;
};

// Headless Level1 at seed 1 with a fresh data folder of its own (the caller removes it).
app::HarnessOptions headlessLevel1(bool autoplay) {
  std::string folder = (fs::temp_directory_path() / "shardline-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) throw std::runtime_error("mkdtemp failed");
  app::HarnessOptions o;
  o.headless = true;
  o.scene = "Level1";
  o.autoplay = autoplay;
  o.seed = 1;
  o.dataDir = folder;
  o.contentDir = SHARDLINE_CONTENT_DIR;
  return o;
}

// Flies the level until the run is over and the camera has come to rest (or `limit` seconds).
Flight fly(bool autoplay, double limit) {
  app::HarnessOptions o = headlessLevel1(autoplay);
  o.seconds = limit;
  Flight f;
  {
    app::Harness harness(o);
    harness.setup();
    platform::SceneObject* camera = harness.engine().find("Main Camera");
    BaseSystem* run = camera ? camera->getComponent<BaseSystem>() : nullptr;
    if (!run) throw std::runtime_error("Level1 has no run controller on Main Camera");
    const auto t0 = std::chrono::steady_clock::now();
    while (!harness.finished()) {
      harness.step();
      if ((run->finished || run->time_up == 2) && run->Current_speed <= 0.001f) break;
    }
    f.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    f.gameSeconds = harness.engine().time().time();
    f.maxStepMs = harness.engine().timings().maxStepMs;
    f.stars = run->stars;
  }
  fs::remove_all(o.dataDir);
  return f;
}

void report(benchmark::State& state, const char* name, const Flight& f) {
  state.counters["game_s_per_wall_s"] = f.gameSeconds / f.wallSeconds;
  state.counters["game_s"] = f.gameSeconds;
  state.counters["max_step_ms"] = f.maxStepMs;
  state.counters["stars"] = f.stars;
  std::printf("%s: %.1f game s in %.3f wall s = %.0fx real time, busiest physics step %.2f ms\n",
              name, f.gameSeconds, f.wallSeconds, f.gameSeconds / f.wallSeconds, f.maxStepMs);
}

void BM_Level1Autoplay(benchmark::State& state) {
  Flight last;
  for (auto _ : state) last = fly(true, 150);
  report(state, "Level1 autoplay", last);
}
BENCHMARK(BM_Level1Autoplay)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Level1NoTaps(benchmark::State& state) {
  Flight last;
  for (auto _ : state) last = fly(false, 70);
  report(state, "Level1 without taps", last);
}
BENCHMARK(BM_Level1NoTaps)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole headless run as `shardline --headless --scene Level1 --autoplay --seed 1` makes it:
// start-up, content load, the flight to the end of the run and the teardown. Game seconds per
// second of this thread's CPU time (target: at least 150x real time; CPU time, so that a busy
// machine does not skew it), and allocations per frame at 60 frames a second (one physics step a
// frame) and at 12 (five steps a frame, as on a slow device: the per-step path must not
// allocate; target: at most 20 a frame).
struct WholeRun {
  double gameSeconds = 0, cpuSeconds = 0, allocationsPerFrame = 0, allocationsP95 = 0;
  long frames = 0;
};

WholeRun wholeRun(int frameRate) {
  app::HarnessOptions o = headlessLevel1(true);
  o.frameRate = frameRate;
  WholeRun w;
  const double cpu0 = app::threadCpuMs();
  {
    app::Harness harness(o);
    harness.setAllocationCounter(app::allocationCount);
    harness.setup();
    while (!harness.finished()) harness.step();
    const nlohmann::json report = harness.report();
    w.gameSeconds = report.value("gameTime", 0.0);
    w.frames = report.value("frames", 0L);
    w.allocationsPerFrame = report["timings"].value("allocationsPerFrame", 0.0);
    w.allocationsP95 = report["timings"].value("allocationsP95", 0.0);
  }
  w.cpuSeconds = (app::threadCpuMs() - cpu0) / 1000.0;
  fs::remove_all(o.dataDir);
  return w;
}

void BM_Level1WholeHeadlessRun(benchmark::State& state) {
  const int frameRate = static_cast<int>(state.range(0));
  WholeRun last;
  for (auto _ : state) last = wholeRun(frameRate);
  state.counters["game_s_per_cpu_s"] = last.gameSeconds / last.cpuSeconds;
  state.counters["allocations_per_frame"] = last.allocationsPerFrame;
  state.counters["allocations_p95"] = last.allocationsP95;
  state.counters["frames"] = static_cast<double>(last.frames);
  std::printf(
      "Level1 whole run at %d frames/s: %.2f game s in %.3f CPU s = %.0fx real time, "
      "%.1f allocations a frame (p95 %.0f) over %ld frames\n",
      frameRate, last.gameSeconds, last.cpuSeconds, last.gameSeconds / last.cpuSeconds,
      last.allocationsPerFrame, last.allocationsP95, last.frames);
}
BENCHMARK(BM_Level1WholeHeadlessRun)
    ->Arg(60)
    ->Arg(12)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
