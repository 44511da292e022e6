#include "app/Modules.h"

#include <chrono>
#include <thread>

#include "platform/core/Engine.h"

namespace app {

void installModules(platform::Engine& /*engine*/, const HarnessOptions& /*options*/) {}

void startModules(platform::Engine& /*engine*/, const HarnessOptions& /*options*/) {}

void requestScreenshot(platform::Engine& engine, const std::string& file) {
  engine.log().warning("No renderer: screenshot '" + file + "' skipped");
}

double realFrameSeconds(platform::Engine& engine, std::chrono::steady_clock::time_point& last) {
  using clock = std::chrono::steady_clock;
  const int fps = engine.time().targetFrameRate();
  const auto target = std::chrono::duration<double>(fps > 0 ? 1.0 / fps : 0.0);
  auto now = clock::now();
  if (now - last < target) {
    std::this_thread::sleep_for(target - (now - last));
    now = clock::now();
  }
  const double dt = std::chrono::duration<double>(now - last).count();
  last = now;
  return dt;
}

}  // namespace app
