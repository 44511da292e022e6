/*
 * Collects three figures per frame in parallel vectors and condenses them into medians, 95th
 * percentiles and maxima when asked. The thread's CPU clock is read here too; callers subtract two
 * readings.
 */
#include "app/FrameSamples.h"

#include <algorithm>
#include <ctime>
#include <numeric>

namespace app {

namespace {

// Enough for ten minutes at 60 frames a second without growing while the run is measured.
constexpr std::size_t kReserved = 40000;

// Takes its own copy, because nth_element reorders the values.
template <class T>
double percentile(std::vector<T> values, double p) {
  if (values.empty()) return 0.0;
  // Adding 0.5 before the cast rounds to the nearest index. For ten values, p = 0.95 gives 9.05,
  // so index 9, the largest; p = 0.5 gives 5.0, the upper of the two middle ones.
  const auto k = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
  return static_cast<double>(values[k]);
}

template <class T>
double maximum(const std::vector<T>& values) {
  return values.empty() ? 0.0
                        : static_cast<double>(*std::max_element(values.begin(), values.end()));
}

}  // namespace

FrameSamples::FrameSamples() {
  cpuMs_.reserve(kReserved);
  drawCalls_.reserve(kReserved);
  allocations_.reserve(kReserved);
}

void FrameSamples::add(double cpuMs, int drawCalls, std::uint64_t allocations) {
  if (!haveFirst_) {
    haveFirst_ = true;
    firstCpuMs_ = cpuMs;
    return;
  }
  cpuMs_.push_back(static_cast<float>(cpuMs));
  drawCalls_.push_back(drawCalls);
  // Clamped before narrowing, since 2^32 allocations would otherwise wrap to 0.
  allocations_.push_back(
      static_cast<std::uint32_t>(std::min<std::uint64_t>(allocations, UINT32_MAX)));
}

nlohmann::json FrameSamples::toJson() const {
  // The 0.0 makes the sum a double; starting from 0 would add in int and could overflow.
  const double allocationTotal = std::accumulate(allocations_.begin(), allocations_.end(), 0.0);
  const auto over2 =
      std::count_if(cpuMs_.begin(), cpuMs_.end(), [](float ms) { return ms > 2.0f; });
  return {{"cpuMsFirst", firstCpuMs_},
          {"cpuMsP50", percentile(cpuMs_, 0.50)},
          {"cpuMsP95", percentile(cpuMs_, 0.95)},
          {"cpuMsMax", maximum(cpuMs_)},
          {"framesOver2Ms", over2},
          {"drawCallsP50", percentile(drawCalls_, 0.50)},
          {"drawCallsMax", maximum(drawCalls_)},
          {"allocationsPerFrame",
           allocations_.empty() ? 0.0 : allocationTotal / static_cast<double>(allocations_.size())},
          {"allocationsP95", percentile(allocations_, 0.95)},
          {"allocationsMax", maximum(allocations_)}};
}

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace app
