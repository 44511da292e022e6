// CPU cost of drawing one frame of a room with 300 glass shards, 4 particle systems and a full
// HUD at 1280x720, through the Renderer module (scene gathering, batching, GL submission and,
// under Mesa llvmpipe, the rasterising itself: glFinish waits for it). Counted per frame: draw
// calls (target: at most 40), the main thread's CPU time (the driver's vertex work and binning
// run there; its rasterising threads do not count) and heap allocations through operator new
// (the game's counting allocator is linked in; target: none once the frame has been drawn). Needs a
// display: run under xvfb-run -a -s "-screen 0 1280x720x24".
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "app/AllocationCounter.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Painter2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "support/QuietOptions.h"

namespace {

using namespace platform;

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

SceneObject& place(Engine& engine, const std::string& name, glm::vec3 position,
                   glm::vec3 euler = {}, glm::vec3 scale = glm::vec3(1.0f)) {
  SceneObject& o = engine.createObject(name);
  o.transform().setLocalPosition(position);
  o.transform().setLocalEulerAngles(euler);
  o.transform().setLocalScale(scale);
  return o;
}

void addMesh(SceneObject& o, const std::string& mesh, Color color,
             Material::Shading shading = Material::Shading::Lit) {
  auto& r = o.addComponent<MeshRenderer>();
  r.mesh.name = mesh;
  r.color = color;
  r.shading = shading;
}

// The benchmark room, built once: the window and GL context live for the whole run.
struct Room {
  std::unique_ptr<Engine> engine;
  Renderer* renderer = nullptr;
  std::string error;

  Room() {
    engine = std::make_unique<Engine>(
        test_support::quietOptions({.contentRoot = SHARDLINE_CONTENT_DIR}));
    RendererOptions ro;
    ro.headless = false;
    ro.window.visible = false;
    ro.window.vsync = false;
    ro.window.highDpi = false;
    try {
      renderer = &engine->addModule<Renderer>(ro);
    } catch (const std::exception& e) {
      error = e.what();
      return;
    }
    Engine& e = *engine;
    e.createScene("Room");
    place(e, "Main Camera", {0, 4, -9}, {20, 0, 0}).addComponent<Camera>();
    place(e, "Sun", {0, 6, 0}, {50, 30, 0}).addComponent<Light>();
    auto& lamp = place(e, "Lamp", {0, 2.5f, 4}).addComponent<Light>();
    lamp.type = LightType::Point;
    lamp.range = 8;
    // Floor, walls and ceiling beams.
    addMesh(place(e, "Floor", {0, -0.1f, 6}, {}, {16, 0.2f, 24}), "box", {0.86f, 0.84f, 0.88f, 1});
    addMesh(place(e, "Back", {0, 4, 18}, {}, {16, 8, 0.4f}), "box", {0.55f, 0.7f, 0.95f, 1});
    addMesh(place(e, "Left", {-8, 4, 6}, {}, {0.4f, 8, 24}), "box", {0.95f, 0.62f, 0.6f, 1});
    addMesh(place(e, "Right", {8, 4, 6}, {}, {0.4f, 8, 24}), "box", {0.6f, 0.9f, 0.75f, 1});
    for (int i = 0; i < 6; ++i) {
      addMesh(place(e, "Beam", {0, 7.6f, float(i) * 3.5f}, {}, {16, 0.3f, 0.3f}), "slab",
              {0.9f, 0.9f, 0.95f, 1});
    }
    // 300 shards: pieces of two shard sets (12 pyramid pieces, 12 box pieces), scattered.
    for (int i = 0; i < 300; ++i) {
      const bool pyramid = i % 2 == 0;
      const std::string mesh = std::string("shard/") + (pyramid ? "pyramid/1/12/" : "box/2/12/") +
                               std::to_string((i / 2) % 12);
      const float a = float(i) * 2.399f;  // golden angle spiral over the floor
      const float r = 0.4f * std::sqrt(float(i));
      addMesh(place(e, "Shard", {std::cos(a) * r, 0.3f + float(i % 7) * 0.25f, 6 + std::sin(a) * r},
                    {float(i * 37 % 360), float(i * 53 % 360), 0}, glm::vec3(0.6f)),
              mesh, {0.85f + 0.15f * float(i % 3) / 2.0f, 0.95f, 1, 1}, Material::Shading::Glass);
    }
    for (int i = 0; i < 4; ++i) {
      auto& p = place(e, "Sparks", {-4.5f + 3.0f * float(i), 0.5f, 5}, {-90, 0, 0})
                    .addComponent<ParticleSystem>();
      p.emissionRate = 120;
      p.startLifetime = 1.5f;
      p.startSpeed = 2.5f;
      p.gravityModifier = 0.3f;
      p.startSize = 0.12f;
      p.additive = i % 2 == 0;
      p.startColor = {1, 0.8f, 0.4f, 1};
    }
    // The HUD: top bar with texts, a timer ring, a progress bar, three buttons and a pause icon.
    renderer->addOverlay(0, [this](Painter2D& p, glm::ivec2 screen) {
      const float w = float(screen.x), h = float(screen.y);
      FontLibrary& fonts = renderer->fonts();
      TextStyle text;
      text.verticalAlign = TextVerticalAlign::Middle;
      text.shadowColor = {0, 0, 0, 0.4f};
      p.drawRect({16, h - 80, w - 32, 64}, {0.08f, 0.1f, 0.16f, 0.55f}, 20);
      p.drawText(*fonts.font(30, true), "Level 12", PixelRect{40, h - 80, 300, 64}, text);
      text.align = TextAlign::Right;
      p.drawText(*fonts.font(30, true), std::to_string(engine->time().frameCount() * 10),
                 PixelRect{w - 340, h - 80, 300, 64}, text);
      Quad2D ring;
      ring.position = {w * 0.5f, h - 48};
      ring.size = {48, 48};
      ring.cornerRadius = 24;
      ring.color = {1, 0.78f, 0.3f, 1};
      ring.fill = FillMethod::Radial360;
      ring.fillAmount = float(engine->time().frameCount() % 100) / 100.0f;
      p.drawQuad(ring);
      p.drawRect({w * 0.25f, h - 112, w * 0.5f, 14}, {1, 1, 1, 0.25f}, 7);
      p.drawRect({w * 0.25f, h - 112, w * 0.3f, 14}, {0.3f, 0.9f, 0.6f, 1}, 7);
      text.align = TextAlign::Center;
      for (int b = 0; b < 3; ++b) {
        const PixelRect button{w * 0.5f - 330 + float(b) * 230, 30, 200, 70};
        p.drawRect(button, {0.13f, 0.62f, 0.45f, 0.95f}, 24);
        p.drawText(*fonts.font(24, true),
                   b == 0   ? "RETRY"
                   : b == 1 ? "PLAY"
                            : "SHOP",
                   button, text);
      }
      p.drawRect({w - 70, h - 150, 12, 40}, {1, 1, 1, 0.9f}, 3);
      p.drawRect({w - 50, h - 150, 12, 40}, {1, 1, 1, 0.9f}, 3);
      TextStyle small;
      small.color = {1, 1, 1, 0.85f};
      p.drawText(*fonts.font(18), "Shards left: 300   Best: 12840", PixelRect{24, h - 150, 600, 30},
                 small);
    });
    for (int i = 0; i < 60; ++i) e.frame(1.0 / 60.0);  // particles reach their steady count
    // To look at the room: SHARDLINE_BENCH_SCREENSHOT=room.png
    if (const char* shot = std::getenv("SHARDLINE_BENCH_SCREENSHOT")) {
      renderer->setQuality(3);
      renderer->requestScreenshot(shot);
      e.frame(1.0 / 60.0);
    }
  }
};

Room& room() {
  static Room r;
  return r;
}

void BM_RoomFrame(benchmark::State& state) {
  Room& r = room();
  if (!r.renderer) {
    state.SkipWithError(("no GL context (run under xvfb-run): " + r.error).c_str());
    return;
  }
  r.renderer->setQuality(static_cast<int>(state.range(0)));
  r.engine->frame(1.0 / 60.0);
  glFinish();
  const double cpuStart = threadCpuMs();
  const std::uint64_t allocationsStart = app::allocationCount();
  for (auto _ : state) {
    r.engine->frame(1.0 / 60.0);
    glFinish();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["cpuMsPerFrame"] = (threadCpuMs() - cpuStart) / frames;
  state.counters["allocationsPerFrame"] =
      static_cast<double>(app::allocationCount() - allocationsStart) / frames;
  const RenderStats& stats = r.renderer->lastFrameStats();
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["meshBatches"] = stats.meshBatches;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["particles"] = stats.particlesDrawn;
  state.counters["quality"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RoomFrame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU side only: gathering the scene into a frame and batching it (no GL work).
void BM_RoomBuildFrame(benchmark::State& state) {
  Room& r = room();
  if (!r.renderer) {
    state.SkipWithError(("no GL context (run under xvfb-run): " + r.error).c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(r.renderer->buildFrame().meshes.size());
}
BENCHMARK(BM_RoomBuildFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
