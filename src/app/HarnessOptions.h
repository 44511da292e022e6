#pragma once
// The command line of the `shardline` executable, which is both the game and the test harness.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct WatchSpec {
  std::string object, component, field;
  std::string text() const { return object + ":" + component + ":" + field; }
};

struct ScreenshotSpec {
  double seconds = 0;
  std::string file;
};

struct HarnessOptions {
  bool headless = false;
  // --fixed-step: every windowed frame advances the game by 1/60 s, as headless frames do, instead
  // of by the real time passed, so the same seed and input play the same frames however fast the
  // machine is.
  bool fixedStep = false;
  int frameRate = 60;     // --frame-rate N: frames a second of headless and --fixed-step runs
  std::string scene;      // --scene NAME
  std::string sceneFile;  // --scene-file PATH
  std::optional<long> frames;
  std::optional<double> seconds;  // game time
  std::uint64_t seed = 1;
  std::string dataDir;
  std::string inputFile;
  std::string recordInput;  // --record-input FILE: the touches the run saw, as an --input file
  bool autoplay = false;
  double autoplaySkill = 1.0;  // --autoplay-skill 0..1: 1 is the best player
  std::vector<WatchSpec> watches;
  std::vector<ScreenshotSpec> screenshots;
  std::string report;  // file or "-"
  std::string contentDir;
  int width = 1280, height = 720;
  int quality = 2;  // --quality 1..3: the renderer's quality level until a scene sets one
  bool help = false;
};

// Parses argv; throws std::invalid_argument with a message naming the bad option.
HarnessOptions parseHarnessOptions(const std::vector<std::string>& args);
const char* harnessUsage();

}  // namespace app
