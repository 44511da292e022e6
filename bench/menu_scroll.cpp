// The level menu "Menu": the game's CPU time per frame while a finger drags the pages back and
// forth (goal: at most 1 ms), the draw calls of such a frame (goal: at most 60; needs a display:
// run under xvfb-run -a -s "-screen 0 1280x720x24"), and the time from the tile's cover turning
// opaque to the end of the level's first frame (goal: at most 100 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/Harness.h"
#include "course/ScreenBlackoutControl.h"
#include "menu/LevelsGenerator.h"
#include "menu/scroll/LevelsScroll.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"

namespace {

namespace fs = std::filesystem;
using platform::TouchPhase;

struct Menu {
  std::string dataDir;
  std::unique_ptr<app::Harness> harness;
  std::string error;

  explicit Menu(bool headless) {
    std::string pattern = (fs::temp_directory_path() / "shardline-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dataDir = pattern;
    app::HarnessOptions o;
    o.headless = headless;
    o.scene = "Menu";
    o.dataDir = dataDir;
    o.contentDir = SHARDLINE_CONTENT_DIR;
    try {
      harness = std::make_unique<app::Harness>(o);
      harness->setup();
    } catch (const std::exception& e) {
      error = e.what();
      harness.reset();
      return;
    }
    for (int i = 0; i < 300; ++i) {
      ScreenBlackoutControl* cover = ScreenBlackoutControl::Instance.get();
      if (cover && !cover->Visible()) break;
      harness->step();
    }
  }
  ~Menu() {
    harness.reset();
    fs::remove_all(dataDir);
  }
  platform::Engine& engine() { return harness->engine(); }
  float firstPageX() {
    auto* scroll = LevelsGenerator::Instance.get()
                       ->object()
                       .getComponent<Updated::Scripts::Menu::ScrollComponents::LevelsScroll>();
    return scroll->MainLoop()->ViewLine().View(0).Position();
  }
  void finger(TouchPhase phase, glm::vec2 at) {
    engine().module<platform::Input>()->feed({0.0, 0, phase, at});
  }
  // One frame of a finger sweeping left and right across the middle of the screen.
  void dragFrame(long frame) {
    const long phase = frame % 40;
    if (phase == 0) {
      finger(TouchPhase::Began, {900, 360});
    } else if (phase < 39) {
      finger(TouchPhase::Moved,
             {900.0f - 18.0f * static_cast<float>(phase < 20 ? phase : 39 - phase), 360});
    } else {
      finger(TouchPhase::Ended, {900, 360});
    }
    harness->step();
  }
};

void BM_MenuScrollFrame(benchmark::State& state) {
  Menu menu(true);
  if (!menu.harness) {
    state.SkipWithError(menu.error.c_str());
    return;
  }
  long frame = 0;
  double totalMs = 0, maxMs = 0;
  float nearest = 1e9f, farthest = -1e9f;  // where the first page went: the drag moved the row
  for (auto _ : state) {
    menu.dragFrame(frame++);
    const double ms = menu.engine().timings().lastFrameMs;
    totalMs += ms;
    maxMs = std::max(maxMs, ms);
    const float x = menu.firstPageX();
    nearest = std::min(nearest, x);
    farthest = std::max(farthest, x);
  }
  state.counters["page_travel"] = farthest - nearest;
  state.counters["frame_ms"] = totalMs / static_cast<double>(frame);
  state.counters["max_frame_ms"] = maxMs;
  std::printf(
      "Menu while scrolling (headless): %.3f ms per frame on average, %.3f ms at most; the first "
      "page travelled %.0f units\n",
      totalMs / static_cast<double>(frame), maxMs, farthest - nearest);
}
BENCHMARK(BM_MenuScrollFrame)->Iterations(600);

void BM_MenuScrollDrawCalls(benchmark::State& state) {
  Menu menu(false);
  if (!menu.harness) {
    state.SkipWithError(("no window (run under xvfb-run): " + menu.error).c_str());
    return;
  }
  auto* renderer = menu.engine().module<platform::Renderer>();
  if (!renderer || renderer->headless()) {
    state.SkipWithError("no window (run under xvfb-run)");
    return;
  }
  long frame = 0;
  int maxCalls = 0;
  for (auto _ : state) {
    menu.dragFrame(frame++);
    maxCalls = std::max(maxCalls, renderer->lastFrameStats().drawCalls);
  }
  state.counters["max_draw_calls"] = maxCalls;
  std::printf("Menu while scrolling (drawn): at most %d draw calls per frame\n", maxCalls);
}
BENCHMARK(BM_MenuScrollDrawCalls)->Iterations(120)->Unit(benchmark::kMillisecond);

// From the frame the cover turns opaque (the tile's scene switch starts and the level, built
// while the cover faded in, is activated at its end) to the end of the frame in which the level
// is the active scene, has run its first frame and the menu is gone.
void BM_TileToLevel(benchmark::State& state) {
  double lastMs = 0;
  int lastFrames = 0;
  for (auto _ : state) {
    Menu menu(true);
    if (!menu.harness) {
      state.SkipWithError(menu.error.c_str());
      return;
    }
    menu.finger(TouchPhase::Began, {640, 400});
    menu.harness->step();
    menu.finger(TouchPhase::Ended, {640, 400});
    menu.harness->step();
    ScreenBlackoutControl* cover = ScreenBlackoutControl::Instance.get();
    for (int i = 0; i < 600 && cover && cover->alpha() < 1.0f; ++i) menu.harness->step();
    // The frame just run turned the cover opaque and activated the level at its end.
    const double opaqueFrameMs = menu.engine().timings().lastFrameMs;
    const auto t0 = std::chrono::steady_clock::now();
    int frames = 0;
    platform::Engine& e = menu.engine();
    while (frames < 60 &&
           !(e.activeScene() && e.activeScene()->name() == "Level1" && !e.sceneByName("Menu"))) {
      menu.harness->step();
      ++frames;
    }
    lastMs =
        opaqueFrameMs +
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    lastFrames = frames + 1;
    state.SetIterationTime(lastMs / 1000.0);
  }
  state.counters["cover_opaque_to_level_ms"] = lastMs;
  state.counters["frames"] = lastFrames;
  std::printf(
      "Tile to Level1: %.1f ms over %d frames from the opaque cover to the level's first "
      "frame with the menu gone\n",
      lastMs, lastFrames);
}
BENCHMARK(BM_TileToLevel)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
