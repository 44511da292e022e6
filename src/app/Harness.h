#pragma once
// Runs the game from the command line: sets up the engine with its modules and content, opens
// the scene, drives the loop (a manual clock when headless), and reports.

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/HarnessOptions.h"

namespace platform {
class ContentLibrary;
class Engine;
}  // namespace platform

namespace app {

class Harness {
 public:
  explicit Harness(HarnessOptions options);
  ~Harness();

  // Runs to the end; returns the process exit code (0 done, 3 bad content).
  int run();

  // For tests: set up and open the scene (throws platform::ContentError), then step frames.
  void setup();
  void step();
  bool finished() const;
  platform::Engine& engine() { return *engine_; }
  nlohmann::json report() const;

 private:
  double frameSeconds() const;

  HarnessOptions options_;
  std::unique_ptr<platform::ContentLibrary> library_;
  std::unique_ptr<platform::Engine> engine_;
  std::size_t nextScreenshot_ = 0;
  std::chrono::steady_clock::time_point lastFrame_ = std::chrono::steady_clock::now();
};

}  // namespace app
