#pragma once
// Runs a program's frames until it is done. Natively (and for a headless run, in node too) the
// frames run straight through in a plain loop. In a browser the page's animation frames drive
// them instead: nothing sleeps or blocks the page, a frame is skipped when the engine's target
// frame rate is below the display's, and a hidden page pauses the game: no frames, and the
// Paused life event (Resumed when it shows again).

#include <functional>

namespace platform {

class Runtime;

class MainLoop {
 public:
  // Calls frame() until it returns false, then done(), whose result is the exit code. Straight
  // through this returns that code. Browser-driven it returns no more (the page takes over;
  // the stack of the caller stays as it is), and the page hears of each frame and of the end.
  static int run(Runtime& runtime, std::function<bool()> frame, std::function<int()> done,
                 bool browserDriven);
};

}  // namespace platform
