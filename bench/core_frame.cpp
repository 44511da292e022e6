// One frame of a scene of 2,000 objects and 5,000 components besides their transforms, half of
// them with per-frame and per-step work (target: at most 0.5 ms a frame). Each frame is 0.02 s,
// so it runs exactly one physics step. The baseline is the same work called directly, without
// the engine's loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "support/QuietOptions.h"

namespace {

using namespace platform;

// Per-step and per-frame work: integrate a velocity, move the object.
struct Mover : Behaviour {
  float velocity = 0;
  glm::vec3 position{0};
  void onFixedUpdate() override { velocity += 0.5f * engine().time().deltaTime(); }
  void onUpdate() override {
    position.x += velocity * engine().time().deltaTime();
    transform().setLocalPosition(position);
  }
  void work(float dt) {  // the same, for the baseline
    velocity += 0.5f * dt;
    position.x += velocity * dt;
    transform().setLocalPosition(position);
  }
};

// A behaviour with no per-frame work (it is still on the engine's lists).
struct Idle : Behaviour {
  int value = 0;
};

constexpr int kObjects = 2000;
constexpr int kComponents = 5000;

// 400 roots with 4 children each; 2,500 movers and 2,500 idle behaviours spread over them.
std::vector<Mover*> buildScene(Engine& engine) {
  engine.createScene("Bench");
  std::vector<SceneObject*> objects;
  for (int r = 0; r < kObjects / 5; ++r) {
    SceneObject& root = engine.createObject("Root" + std::to_string(r));
    objects.push_back(&root);
    for (int c = 0; c < 4; ++c)
      objects.push_back(&engine.createObject("Child" + std::to_string(c), &root.transform()));
  }
  std::vector<Mover*> movers;
  for (int i = 0; i < kComponents; ++i) {
    SceneObject& o = *objects[i % kObjects];
    if (i % 2 == 0) {
      movers.push_back(&o.addComponent<Mover>());
    } else {
      o.addComponent<Idle>();
    }
  }
  return movers;
}

void BM_EngineFrame(benchmark::State& state) {
  Engine engine(test_support::quietOptions());
  buildScene(engine);
  engine.frame(0.02);  // first frames
  for (auto _ : state) engine.frame(0.02);
  state.counters["steps/frame"] =
      static_cast<double>(engine.time().stepCount() - 1) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_SameWorkCalledDirectly(benchmark::State& state) {
  Engine engine(test_support::quietOptions());
  std::vector<Mover*> movers = buildScene(engine);
  for (auto _ : state) {
    for (Mover* m : movers) m->work(0.02f);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SameWorkCalledDirectly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
