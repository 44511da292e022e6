#include "platform/runtime/FramePacer.h"

#include <thread>

namespace platform {

double FramePacer::next(int targetFrameRate) {
  using clock = std::chrono::steady_clock;
  auto now = clock::now();
#ifdef __EMSCRIPTEN__
  // In a browser the page's animation frames pace the loop (see MainLoop); sleeping there would
  // only freeze the page.
  (void)targetFrameRate;
#else
  const auto target =
      std::chrono::duration<double>(targetFrameRate > 0 ? 1.0 / targetFrameRate : 0.0);
  if (now - last_ < target) {
    std::this_thread::sleep_for(target - (now - last_));
    now = clock::now();
  }
#endif
  const double dt = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return dt;
}

}  // namespace platform
