#pragma once
// Runs the game from the command line: chooses the engine's options, opens the scene, drives the
// engine's frames (a manual clock when headless), and reports.

#include <chrono>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/FrameSamples.h"
#include "app/HarnessInputRecorder.h"
#include "app/HarnessOptions.h"

namespace platform {
class Engine;
class Runtime;
}  // namespace platform

namespace app {

class Harness {
 public:
  explicit Harness(HarnessOptions options);
  ~Harness();

  // Runs to the end; returns the process exit code (0 done, 2 bad input file, 3 bad content). In
  // a browser (not headless) the page's frames drive the run and this does not return.
  int run();

  // For tests: set up and open the scene (throws platform::ContentError), then step frames.
  void setup();
  void step();
  bool finished() const;
  platform::Engine& engine();
  const platform::Engine& engine() const;
  nlohmann::json report() const;
  // Where the report's allocation figures come from (the executable's counting allocator); none
  // given, they read 0.
  void setAllocationCounter(std::uint64_t (*count)()) { allocationCount_ = count; }

 private:
  // After the first scene opened: scripted input, the autoplay player.
  void startPlayers();
  void takeDueScreenshots();
  // Runs `work`; bad content or a bad input file is reported and sets the exit code.
  template <class Work>
  bool guarded(const Work& work);
  // After the last frame: the Quit life event and the report; the exit code.
  int finish();

  HarnessOptions options_;
  std::unique_ptr<platform::Runtime> runtime_;
  std::size_t nextScreenshot_ = 0;
  int exitCode_ = 0;
  FrameSamples samples_;
  HarnessInputRecorder recorder_;  // used with --record-input
  std::uint64_t (*allocationCount_)() = nullptr;
  std::chrono::steady_clock::time_point created_;
  double firstFrameDoneMs_ = 0.0;  // from the harness's creation to the end of the first frame
};

}  // namespace app
