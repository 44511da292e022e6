// Animation players: 200 of them sampling every frame (target: at most 0.2 ms per frame). Each
// plays a looping clip of five tracks like the game's UI clips: position x and y and scale of its
// own object, the rotation and active flag of a child. The baseline evaluates the same 1,000
// curves and writes nothing, to show what the players add on top of the curve maths.
#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "support/QuietOptions.h"

namespace {

using namespace platform;

constexpr int kPlayers = 200;
constexpr float kFrame = 1.0f / 60.0f;

std::shared_ptr<const AnimationClip> uiClip() {
  const float inf = std::numeric_limits<float>::infinity();
  auto clip = std::make_shared<AnimationClip>("Pulse", ClipWrap::Loop);
  clip->addTrack("", "localPosition.x",
                 Curve({{0, 0, 0, 0}, {0.4f, 12, 0, 0}, {0.8f, -4, 0, 0}, {1.2f, 0, 0, 0}}));
  clip->addTrack("", "localPosition.y", Curve({{0, 0, 2, 2}, {0.6f, 30, 0, 0}, {1.2f, 0, -2, -2}}));
  clip->addTrack("", "localScale.x",
                 Curve({{0, 1, 0, 0}, {0.3f, 1.2f, 0, 0}, {0.6f, 0.9f, 0, 0}, {1.2f, 1, 0, 0}}));
  clip->addTrack("Icon", "localEulerAngles.z", Curve::linear(0, 0, 1.2f, 360));
  clip->addTrack("Icon", "active", Curve({{0, 1, 0, inf}, {1.0f, 0, inf, inf}, {1.2f, 1, inf, 0}}));
  return clip;
}

struct Scene {
  Engine engine;
  AnimationSystem* system = nullptr;

  Scene() : engine(options()) {
    system = &engine.addModule<AnimationSystem>();
    engine.createScene("Bench");
    const auto clip = uiClip();
    for (int i = 0; i < kPlayers; ++i) {
      SceneObject& o = engine.createObject("Player " + std::to_string(i));
      engine.createObject("Icon", &o.transform());
      auto& player = o.addComponent<Animation>();
      player.clip = clip;
      player.play();
      // Spread the players over the clip so their segments differ.
      player.update(0.0f);
      player.update(static_cast<float>(i) * 0.006f);
    }
  }
  static EngineOptions options() { return test_support::quietOptions(); }
};

void BM_TwoHundredPlayersPerFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.system->animate(kFrame);
  state.counters["players"] = static_cast<double>(scene.system->playerCount());
  state.counters["ns_per_player"] = benchmark::Counter(
      static_cast<double>(kPlayers),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TwoHundredPlayersPerFrame)->Unit(benchmark::kMicrosecond);

// The curve maths alone: the same 1,000 evaluations a frame, no targets, no writes.
void BM_BaselineCurvesOnly(benchmark::State& state) {
  const auto clip = uiClip();
  float t = 0.0f;
  for (auto _ : state) {
    float sum = 0.0f;
    for (int i = 0; i < kPlayers; ++i) {
      const float clipTime = std::fmod(t + static_cast<float>(i) * 0.006f, clip->length());
      for (const AnimationTrack& track : clip->tracks()) sum += track.curve.evaluate(clipTime);
    }
    benchmark::DoNotOptimize(sum);
    t += kFrame;
  }
}
BENCHMARK(BM_BaselineCurvesOnly)->Unit(benchmark::kMicrosecond);

// A whole engine frame with the 200 players (and nothing else) for context.
void BM_EngineFrameWithPlayers(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.engine.frame(kFrame);
}
BENCHMARK(BM_EngineFrameWithPlayers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
