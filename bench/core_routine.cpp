// One routine resume (target: at most 100 ns): routines waiting for the next frame, resumed by
// the scheduler's frame pass, against calling a plain function through a pointer.
#include <benchmark/benchmark.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "support/QuietOptions.h"

namespace {

using namespace platform;

struct Owner : Behaviour {};

Routine ticker(long& n) {
  for (;;) {
    ++n;
    co_await waitFrame();
  }
}

Routine secondsTicker(long& n) {
  for (;;) {
    ++n;
    co_await waitSeconds(0);
  }
}

void BM_RoutineResumeNextFrame(benchmark::State& state) {
  Engine engine(test_support::quietOptions());
  Owner& owner = engine.createObject("Owner").addComponent<Owner>();
  long n = 0;
  const int routines = static_cast<int>(state.range(0));
  for (int i = 0; i < routines; ++i) owner.startRoutine(ticker(n));
  for (auto _ : state) engine.routines().resumeFrame();
  benchmark::DoNotOptimize(n);
  // Seconds per resume (printed with an SI prefix: "40n" is 40 ns).
  state.counters["per_resume"] =
      benchmark::Counter(static_cast<double>(state.iterations() * routines),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResumeNextFrame)->Arg(1)->Arg(100)->Arg(1000);

void BM_RoutineResumeTimedWait(benchmark::State& state) {
  Engine engine(test_support::quietOptions());
  Owner& owner = engine.createObject("Owner").addComponent<Owner>();
  long n = 0;
  for (int i = 0; i < 1000; ++i) owner.startRoutine(secondsTicker(n));
  for (auto _ : state) engine.routines().resumeFrame();
  benchmark::DoNotOptimize(n);
  state.counters["per_resume"] =
      benchmark::Counter(static_cast<double>(state.iterations() * 1000),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResumeTimedWait);

// Baseline: an indirect call doing the same increment.
void BM_IndirectCallBaseline(benchmark::State& state) {
  long n = 0;
  void (*volatile fn)(long&) = [](long& x) { ++x; };
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) fn(n);
  }
  benchmark::DoNotOptimize(n);
  state.counters["per_call"] =
      benchmark::Counter(static_cast<double>(state.iterations() * 1000),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IndirectCallBaseline);

}  // namespace

BENCHMARK_MAIN();
