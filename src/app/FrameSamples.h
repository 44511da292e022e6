#pragma once
// What each frame of a run cost, kept per frame so the report can give percentiles: main-thread
// CPU time, draw calls and heap allocations. The first frame (scene activation, first uploads) is
// kept apart from the rest, which is what a player feels while playing.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace app {

class FrameSamples {
 public:
  FrameSamples();

  void add(double cpuMs, int drawCalls, std::uint64_t allocations);

  // {"cpuMsFirst", "cpuMsP50", "cpuMsP95", "cpuMsMax", "framesOver2Ms", "drawCallsP50",
  //  "drawCallsMax", "allocationsPerFrame", "allocationsP95", "allocationsMax"}; every figure
  // but cpuMsFirst is over the frames after the first.
  nlohmann::json toJson() const;

 private:
  double firstCpuMs_ = 0.0;
  bool haveFirst_ = false;
  std::vector<float> cpuMs_;
  std::vector<int> drawCalls_;
  std::vector<std::uint32_t> allocations_;
};

// Main-thread CPU time of the calling thread, in milliseconds.
double threadCpuMs();

}  // namespace app
