#pragma once
// Which engine modules the game runs with (physics, animation, audio, drawing, input, UI), and
// how the harness reaches the ones it drives.

#include <chrono>
#include <string>

#include "app/HarnessOptions.h"

namespace platform {
class Engine;
}

namespace app {

// Adds the modules before any scene exists.
void installModules(platform::Engine& engine, const HarnessOptions& options);
// After the first scene opened: scripted input, the autoplay player.
void startModules(platform::Engine& engine, const HarnessOptions& options);
void requestScreenshot(platform::Engine& engine, const std::string& file);
// Real seconds since `last` (windowed play), paced to the target frame rate; updates `last`.
double realFrameSeconds(platform::Engine& engine, std::chrono::steady_clock::time_point& last);

}  // namespace app
