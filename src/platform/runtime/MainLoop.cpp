#include "platform/runtime/MainLoop.h"

#include "platform/core/Engine.h"
#include "platform/runtime/Runtime.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

// The page's hooks (web/page/page.js); absent ones are skipped.
// (JavaScript: not for clang-format)
// clang-format off
EM_JS(void, shardline_page_frame, (double count), {
  if (Module['shardlineFrame']) Module['shardlineFrame'](count);
});
EM_JS(void, shardline_page_started, (), {
  if (Module['shardlineStarted']) Module['shardlineStarted']();
});
EM_JS(void, shardline_page_done, (int code), {
  if (Module['shardlineDone']) Module['shardlineDone'](code);
});
// clang-format on
#endif

namespace platform {

#ifdef __EMSCRIPTEN__
namespace {

struct BrowserLoop {
  Runtime& runtime;
  std::function<bool()> frame;
  std::function<int()> done;
  double lastFrameMs = 0;
  double frames = 0;
  bool hidden = false;
};

// A frame this much early still runs (the display's ticks wobble around the target).
constexpr double kEarlyMs = 2.0;

void tick(void* arg) {
  auto* loop = static_cast<BrowserLoop*>(arg);
  // A hidden page plays no frames, even where the browser still asks for them.
  if (loop->hidden) return;
  const int fps = loop->runtime.engine().time().targetFrameRate();
  const double now = emscripten_get_now();
  if (fps > 0 && loop->lastFrameMs > 0 && now - loop->lastFrameMs < 1000.0 / fps - kEarlyMs) {
    return;
  }
  loop->lastFrameMs = now;
  if (loop->frame()) {
    shardline_page_frame(++loop->frames);
    return;
  }
  emscripten_cancel_main_loop();
  emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
  shardline_page_done(loop->done());
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* arg) {
  auto* loop = static_cast<BrowserLoop*>(arg);
  const bool hidden = event->hidden != 0;
  if (hidden == loop->hidden) return EM_FALSE;
  loop->hidden = hidden;
  loop->runtime.engine().postLifeEvent(hidden ? LifeEvent::Paused : LifeEvent::Resumed);
  // The time spent hidden is no frame time.
  loop->lastFrameMs = 0;
  return EM_FALSE;
}

}  // namespace
#endif

int MainLoop::run(Runtime& runtime, std::function<bool()> frame, std::function<int()> done,
                  bool browserDriven) {
#ifdef __EMSCRIPTEN__
  if (browserDriven) {
    // Lives as long as the page: the browser calls into it until the program is done.
    static std::unique_ptr<BrowserLoop> loop;
    loop = std::make_unique<BrowserLoop>(BrowserLoop{runtime, std::move(frame), std::move(done)});
    emscripten_set_visibilitychange_callback(loop.get(), false, visibilityChanged);
    shardline_page_started();
    emscripten_set_main_loop_arg(tick, loop.get(), 0, 1);
    return 0;  // not reached: the call above hands the loop to the browser
  }
#else
  (void)runtime;
  (void)browserDriven;
#endif
  while (frame()) {
  }
  return done();
}

}  // namespace platform
