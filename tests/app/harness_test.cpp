// The `shardline` executable end to end, run as a child process: exit codes for bad arguments
// and bad content, the JSON report of a headless run, the same for the same seed, recorded input
// that replays frame by frame, and windowed --fixed-step runs that draw the headless frames.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GlRequired.h"
#include "support/ShardlineProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class TempDir : public test_support::TempDir {
 public:
  TempDir() : test_support::TempDir("shardline-app") {}
};

using test_support::readFile;

struct ChildRun {
  int exitCode = -1;
  std::string out, err;
};

// Runs the built executable with these arguments (no shell), capturing its output; headless
// unless `keepDisplay` (then it opens its window on the display the test runs under).
ChildRun runShardline(const std::vector<std::string>& args, bool keepDisplay = false) {
  TempDir dir;
  const fs::path outFile = dir.path() / "out", errFile = dir.path() / "err";
  const pid_t pid = test_support::startShardline(args, outFile, errFile, keepDisplay);
  ChildRun r;
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = readFile(outFile);
  r.err = readFile(errFile);
  return r;
}

const std::string kDemo = std::string(SHARDLINE_TEST_DIR) + "/../content/scenes/Demo.json";

TEST(Harness, BadArgumentsExitWith2AndSayWhich) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames expects a number, got 'ten'"},
      {{"--frames", "-3"}, "--frames"},
      {{"--seconds", "5s"}, "--seconds expects a number"},
      {{"--seconds", "nan"}, "--seconds expects a finite number"},
      {{"--seconds", "inf"}, "--seconds expects a finite number"},
      {{"--seconds", "1e300"}, "--seconds is out of range"},
      {{"--seconds", "-0.5"}, "--seconds is out of range"},
      {{"--frames", "99999999999999999999"}, "--frames is out of range"},
      {{"--frames", "1000000000000"}, "--frames is out of range"},
      {{"--seed", "18446744073709551616"}, "--seed is out of range"},
      {{"--size", "1280x99999999999"}, "--size is out of range"},
      {{"--size", "nanx720"}, "--size expects a number"},
      {{"--screenshot", "nan:/tmp/x.png"}, "--screenshot expects a finite number"},
      {{"--seed", "-1"}, "--seed expects a number"},
      {{"--watch", "Spinner:DemoSpin"}, "--watch expects OBJECT:COMPONENT:FIELD"},
      {{"--watch", "::"}, "--watch expects OBJECT:COMPONENT:FIELD"},
      {{"--scene", "A", "--scene-file", "b.json"}, "--scene and --scene-file"},
      {{"--frames", "1", "--seconds", "1"}, "--frames and --seconds"},
      {{"--size", "10x10"}, "--size is out of range"},
      {{"--size", "big"}, "--size expects WxH"},
      {{"--screenshot", "nofile"}, "--screenshot expects SECONDS:FILE"},
      {{"--quality", "4"}, "--quality is out of range"},
      {{"--record-input"}, "--record-input needs a value"},
      {{"--frame-rate", "4"}, "--frame-rate is out of range"},
  };
  for (const Case& c : cases) {
    const ChildRun r = runShardline(c.args);
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(r.exitCode, 2) << joined << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << joined << ": " << r.err;
  }
}

TEST(Harness, MalformedSceneExitsWith3NamingFileObjectAndField) {
  TempDir dir;
  const fs::path scene = dir.path() / "Broken.json";
  std::ofstream(scene) << R"({"objects": [
    {"name": "Spinner", "components": [{"type": "DemoSpin", "degreesPerSecond": "fast"}]}
  ]})";
  const ChildRun r = runShardline({"--headless", "--scene-file", scene.string(), "--frames", "3",
                                   "--data-dir", (dir.path() / "data").string()});
  EXPECT_EQ(r.exitCode, 3) << r.err;
  for (const std::string& part :
       {scene.string(), std::string("object 'Spinner'"), std::string("field 'degreesPerSecond'")}) {
    EXPECT_NE(r.err.find(part), std::string::npos) << part << " not in: " << r.err;
  }
  EXPECT_TRUE(r.out.empty()) << r.out;

  const ChildRun missing =
      runShardline({"--headless", "--scene-file", (dir.path() / "Nowhere.json").string(),
                    "--frames", "1", "--data-dir", (dir.path() / "data").string()});
  EXPECT_EQ(missing.exitCode, 3) << missing.err;
  EXPECT_NE(missing.err.find("Nowhere.json"), std::string::npos) << missing.err;
}

// Files built to hurt: each is refused with the exit code for its kind, naming the file (and the
// object and field where there is one), however deep, big or strange it is.
TEST(Harness, HostileFilesExitWithTheirCodeNamingTheFile) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += R"({"name": "N", "children": [)";
  deep += R"({"name": "Leaf"})" + std::string(100000 * 2, ' ');
  for (int i = 0; i < 100000; ++i) deep.replace(deep.size() - 2 * (i + 1), 2, "]}");
  struct Case {
    const char* name;
    std::string scene;  // the objects list
    std::string input;  // an --input file, when not empty
    int exitCode;
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {"deep children", deep, "", 3, {"nest deeper than 256 levels"}},
      {"1e400 in a float field",
       R"({"name": "Spinner", "components": [{"type": "DemoSpin", "degreesPerSecond": 1e400}]})",
       "",
       3,
       {"number out of range"}},
      {"a float field beyond a float",
       R"({"name": "Spinner", "components": [{"type": "DemoSpin", "degreesPerSecond": 1e39}]})",
       "",
       3,
       {"object 'Spinner'", "field 'degreesPerSecond'", "out of range for a float"}},
      {"a non-string override type",
       R"({"template": "Prefabs/rate app panel", "name": "Panel",
           "overrides": [{"type": 7, "field": "x", "value": 1}]})",
       "",
       3,
       {"object 'Panel'", "\"type\" and \"field\" strings"}},
      {"an input file with 1e400",
       R"({"name": "Spinner", "components": [{"type": "DemoSpin"}]})",
       R"([{"time": 1e400, "finger": 0, "phase": "began", "x": 1, "y": 1}])",
       2,
       {"in.json", "number out of range"}},
      {"an input file nested deep",
       R"({"name": "Spinner"})",
       std::string(50000, '['),
       2,
       {"in.json", "nest deeper than 256 levels"}},
      // Not an error: the fastest spin a file can give still ends its frame.
      {"the fastest spin",
       R"({"name": "Spinner", "components": [{"type": "DemoSpin", "degreesPerSecond": 3e38}]})",
       "",
       0,
       {}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const fs::path scene = dir.path() / "Hostile.json";
    std::ofstream(scene) << "{\"objects\": [" << c.scene << "]}";
    std::vector<std::string> args = {"--headless",
                                     "--scene-file",
                                     scene.string(),
                                     "--frames",
                                     "5",
                                     "--data-dir",
                                     (dir.path() / "data").string()};
    const fs::path input = dir.path() / "in.json";
    if (!c.input.empty()) {
      std::ofstream(input) << c.input;
      args.insert(args.end(), {"--input", input.string()});
    }
    const ChildRun r = runShardline(args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err;
    if (c.exitCode == 0) continue;
    EXPECT_NE(r.err.find((c.input.empty() ? scene : input).string()), std::string::npos)
        << c.name << ": " << r.err;
    for (const std::string& part : c.says) {
      EXPECT_NE(r.err.find(part), std::string::npos)
          << c.name << ": " << part << " not in " << r.err;
    }
    EXPECT_LT(r.err.size(), 2000u) << c.name << ": the message is not bounded";
  }
}

nlohmann::json demoReport(const fs::path& dataDir, const std::string& seed) {
  const ChildRun r = runShardline(
      {"--headless", "--scene-file", kDemo, "--seconds", "5", "--seed", seed, "--watch",
       "Spinner:DemoSpin:turns", "--watch", "Spinner:DemoSpin:degreesPerSecond", "--watch",
       "Nobody:DemoSpin:turns", "--data-dir", dataDir.string(), "--report", "-"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  try {
    return nlohmann::json::parse(r.out);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "not a JSON report: " << e.what() << "\n" << r.out;
    return {};
  }
}

TEST(Harness, HeadlessDemoRunReportsAndRepeatsForTheSameSeed) {
  TempDir dir;
  nlohmann::json first = demoReport(dir.path() / "a", "7");
  ASSERT_TRUE(first.is_object());
  EXPECT_EQ(first["frames"], 300);  // 5 s at 60 frames a second
  EXPECT_NEAR(first["gameTime"].get<double>(), 5.0, 1e-6);
  EXPECT_EQ(first["steps"], 250);
  EXPECT_EQ(first["scenes"], nlohmann::json::array({"Demo"}));
  // 90 degrees a second for 5 seconds: one whole turn and a quarter.
  EXPECT_EQ(first["watched"]["Spinner:DemoSpin:turns"], 1);
  EXPECT_EQ(first["watched"]["Spinner:DemoSpin:degreesPerSecond"], 90.0);
  EXPECT_TRUE(first["watched"]["Nobody:DemoSpin:turns"].is_null());
  EXPECT_TRUE(first["log"].is_array());
  EXPECT_TRUE(first["settings"].is_object());
  ASSERT_TRUE(first["timings"].is_object());
  EXPECT_GE(first["timings"]["frameMsMax"].get<double>(), 0.0);

  nlohmann::json second = demoReport(dir.path() / "b", "7");
  first.erase("timings");
  second.erase("timings");
  EXPECT_EQ(first, second);

  // --report FILE writes the same report to a file.
  const fs::path file = dir.path() / "report.json";
  const ChildRun r =
      runShardline({"--headless", "--scene-file", kDemo, "--frames", "10", "--data-dir",
                    (dir.path() / "c").string(), "--report", file.string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json written = nlohmann::json::parse(readFile(file));
  EXPECT_EQ(written["frames"], 10);

  // --frame-rate 20: the same 5 s are 100 frames of 1/20 s; physics still steps 50 times a second.
  const ChildRun slow =
      runShardline({"--headless", "--scene-file", kDemo, "--seconds", "5", "--frame-rate", "20",
                    "--data-dir", (dir.path() / "e").string(), "--report", "-"});
  ASSERT_EQ(slow.exitCode, 0) << slow.err;
  const nlohmann::json slowReport = nlohmann::json::parse(slow.out);
  EXPECT_EQ(slowReport["frames"], 100);
  EXPECT_EQ(slowReport["steps"], 250);
  EXPECT_NEAR(slowReport["gameTime"].get<double>(), 5.0, 1e-6);

  // A report that cannot be written is a failure, not a silent success.
  const ChildRun bad = runShardline({"--headless", "--scene-file", kDemo, "--frames", "2",
                                     "--data-dir", (dir.path() / "d").string(), "--report",
                                     (dir.path() / "no/such/dir/r.json").string()});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.err.find("cannot write the report"), std::string::npos) << bad.err;
}

// The toolkit's stored file of a run: an unreadable one is kept beside the fresh one, and said so.
TEST(Harness, ACorruptStoredFileIsKeptBesideTheNewOne) {
  TempDir dir;
  const fs::path data = dir.path() / "data" / "Data";
  fs::create_directories(data);
  const std::string corrupt = "damaged by hand!\n";
  std::ofstream(data / "data") << corrupt;
  const ChildRun r = runShardline({"--headless", "--scene-file", kDemo, "--frames", "10",
                                   "--data-dir", (dir.path() / "data").string(), "--report", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(data)) {
    if (entry.path().filename().string().starts_with("data.corrupt-")) aside.push_back(entry);
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readFile(aside[0]), corrupt);
  EXPECT_EQ(readFile(data / "data"), "e30qe30qe30=\n");  // three empty maps, saved at quit
  const nlohmann::json report = nlohmann::json::parse(r.out);
  EXPECT_NE(report.dump().find("moved it to '" + aside[0].string() + "'"), std::string::npos)
      << report["log"].dump();
}

// A level paused by the player stands at time scale 0: the run's --seconds still end it, since
// they count running time (a limit on game time would never be reached and the run would hang).
TEST(Harness, APausedLevelStillEndsTheRun) {
  TempDir dir;
  const std::string input = std::string(SHARDLINE_TEST_DIR) + "/app/fixtures/pause_and_stay.json";
  const ChildRun r =
      runShardline({"--headless", "--scene", "Level1", "--seconds", "6", "--input", input,
                    "--data-dir", (dir.path() / "d").string(), "--report", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json report = nlohmann::json::parse(r.out);
  EXPECT_EQ(report["frames"], 360);  // 6 s at 60 frames a second, paused or not
  EXPECT_LT(report["gameTime"].get<double>(), 4.0) << "the pause at 3 s froze game time";
}

// --record-input writes the touches each frame saw; played back by --input, the file gives every
// frame the same touches again, so recording the replay writes the same file, byte for byte.
// The autoplay player's taps, and a script with a drag and a tap that lands and lifts within one
// frame (the game sees it for two frames: the recording must keep them apart).
TEST(Harness, RecordedInputReplaysTheSameTouchesFrameByFrame) {
  struct Case {
    const char* name;
    std::vector<std::string> player;  // what taps in the recorded run
  };
  TempDir dir;
  const fs::path script = dir.path() / "script.json";
  std::ofstream(script) << R"([
    {"time": 0.5, "finger": 0, "phase": "began", "x": 100.25, "y": 200},
    {"time": 0.52, "finger": 0, "phase": "moved", "x": 140.5, "y": 210},
    {"time": 0.6, "finger": 0, "phase": "moved", "x": 180, "y": 230.125},
    {"time": 0.7, "finger": 0, "phase": "ended", "x": 180, "y": 230.125},
    {"time": 1.0, "finger": 3, "phase": "began", "x": 640, "y": 360},
    {"time": 1.0, "finger": 3, "phase": "ended", "x": 640, "y": 360}
  ])";
  const Case cases[] = {
      {"autoplay", {"--autoplay"}},
      {"script", {"--input", script.string()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path first = dir.path() / (std::string(c.name) + "-first.json");
    const fs::path again = dir.path() / (std::string(c.name) + "-again.json");
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     "Level1",
                                     "--seed",
                                     "1",
                                     "--seconds",
                                     "6",
                                     "--data-dir",
                                     (dir.path() / c.name / "a").string(),
                                     "--record-input",
                                     first.string()};
    args.insert(args.end(), c.player.begin(), c.player.end());
    const ChildRun recorded = runShardline(args);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const nlohmann::json steps = nlohmann::json::parse(readFile(first));
    ASSERT_TRUE(steps.is_array());
    ASSERT_GE(steps.size(), 4u);
    // Every step sits at the start of a 1/60 s frame.
    for (const auto& step : steps) {
      const double frames = step["time"].get<double>() * 60.0;
      EXPECT_NEAR(frames, std::round(frames), 1e-6) << step.dump();
    }
    if (std::string(c.name) == "script") {
      // The drag keeps its exact positions; the one-frame tap lifts a frame after it lands.
      EXPECT_EQ(steps.size(), 6u) << steps.dump();
      EXPECT_EQ(steps[1]["x"], 140.5);
      EXPECT_EQ(steps[2]["y"], 230.125);
      EXPECT_EQ(steps[4]["phase"], "began");
      EXPECT_EQ(steps[5]["phase"], "ended");
      EXPECT_NEAR(steps[5]["time"].get<double>() - steps[4]["time"].get<double>(), 1.0 / 60.0,
                  1e-9);
    }

    const ChildRun replayed =
        runShardline({"--headless", "--scene", "Level1", "--seed", "1", "--seconds", "6",
                      "--data-dir", (dir.path() / c.name / "b").string(), "--input", first.string(),
                      "--record-input", again.string()});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(readFile(again), readFile(first));
  }

  // A recording that cannot be written is a failure, not a silent success.
  const ChildRun bad = runShardline({"--headless", "--scene-file", kDemo, "--frames", "2",
                                     "--data-dir", (dir.path() / "c").string(), "--record-input",
                                     (dir.path() / "no/such/dir/in.json").string()});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.err.find("cannot write the recorded input"), std::string::npos) << bad.err;
}

// With --fixed-step a windowed run advances 1/60 s a frame whatever its frames cost, so it is the
// headless run (the same frames, steps, game time, records and run) and draws the same pictures
// every time. Needs a display: runs under xvfb-run (harness_windowed_xvfb), skips elsewhere.
TEST(HarnessWindowed, FixedStepFramesAreTheHeadlessOnesAndDrawTheSamePictures) {
  if (!std::getenv("DISPLAY")) {
    if (test_support::glRequired()) FAIL() << "no DISPLAY under xvfb-run";
    GTEST_SKIP() << "no display";
  }
  TempDir dir;
  auto run = [&](const std::string& name, bool windowed) {
    std::vector<std::string> args = {"--scene",  "Level1",     "--autoplay",
                                     "--seed",   "1",          "--frames",
                                     "240",      "--data-dir", (dir.path() / name).string(),
                                     "--report", "-"};
    if (windowed) {
      args.insert(args.end(),
                  {"--fixed-step", "--screenshot", "3:" + (dir.path() / (name + ".png")).string()});
    } else {
      args.push_back("--headless");
    }
    const ChildRun r = runShardline(args, windowed);
    EXPECT_EQ(r.exitCode, 0) << name << ": " << r.err;
    nlohmann::json report = nlohmann::json::parse(r.out, nullptr, false);
    EXPECT_FALSE(report.is_discarded()) << name << ": " << r.out;
    // Timings are the machine's; the log names the screenshot and the audio output.
    if (report.is_object()) {
      report.erase("timings");
      report.erase("log");
    }
    return report;
  };
  const nlohmann::json first = run("first", true), second = run("second", true),
                       headless = run("headless", false);
  ASSERT_TRUE(first.is_object());
  EXPECT_EQ(first["frames"], 240);
  EXPECT_NEAR(first["gameTime"].get<double>(), 4.0, 1e-9);
  EXPECT_EQ(first, headless);
  EXPECT_EQ(second, headless);
  const std::string a = readFile(dir.path() / "first.png"), b = readFile(dir.path() / "second.png");
  EXPECT_GT(a.size(), 10000u) << "no screenshot";
  EXPECT_TRUE(a == b) << "the two fixed-step runs drew different frames at 3 s";
}

TEST(Harness, HelpExitsWith0) {
  const ChildRun r = runShardline({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("--scene-file"), std::string::npos);
  EXPECT_NE(r.out.find("Exit codes"), std::string::npos);
}

}  // namespace
