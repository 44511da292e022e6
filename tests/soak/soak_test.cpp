// Soak: every scene of the shipped scene list (read when the test runs, so new levels join by
// themselves), played headless many times over with different seeds: autoplay runs and runs of
// random taps. Every run must exit 0 with nothing above info in its log, and autoplay must bring
// a level to its end. Runs go in parallel child processes (six at most). SHARDLINE_SOAK_RUNS sets
// the runs of each kind per scene (default 50).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/ShardlineProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Game seconds a random-tap run lasts, and an autoplay run of a scene that is not a level.
constexpr double kTapSeconds = 90;
constexpr double kOtherSceneSeconds = 30;
// The harness stops unattended autoplay here when a level never ends.
constexpr double kAutoplayCap = 600;

struct SoakRun {
  std::string scene;
  bool autoplay = false;
  int seed = 0;
  fs::path dir;
  std::vector<std::string> args;
};

bool isLevel(const std::string& scene) {
  return scene.rfind("Level", 0) == 0;
}

// Taps at random places and moments over the screen: a finger down, then up a moment later.
std::string randomTaps(int seed, double seconds) {
  std::mt19937 rng(static_cast<unsigned>(seed) * 7919u + 17u);
  std::uniform_real_distribution<double> x(0, 1280), y(0, 720), hold(0.03, 0.3), gap(0.15, 2.0);
  nlohmann::json taps = nlohmann::json::array();
  for (double t = 0.3; t < seconds; t += gap(rng)) {
    const double px = x(rng), py = y(rng), up = t + hold(rng);
    taps.push_back({{"time", t}, {"finger", 0}, {"phase", "began"}, {"x", px}, {"y", py}});
    taps.push_back({{"time", up}, {"finger", 0}, {"phase", "ended"}, {"x", px}, {"y", py}});
    t = up;
  }
  return taps.dump();
}

std::vector<std::string> shippedScenes() {
  const fs::path list = fs::path(SHARDLINE_CONTENT_DIR) / "scenes" / "scenes.json";
  const nlohmann::json j = nlohmann::json::parse(test_support::readFile(list));
  return j.at("scenes").get<std::vector<std::string>>();
}

int runsPerKind() {
  const char* env = std::getenv("SHARDLINE_SOAK_RUNS");
  return env ? std::max(1, std::atoi(env)) : 50;
}

pid_t start(const SoakRun& run) {
  return test_support::startShardline(run.args, run.dir / "out", run.dir / "err");
}

std::string commandLine(const SoakRun& run) {
  std::string text = "build/src/shardline";
  for (const auto& a : run.args) text += " " + a;
  return text;
}

// What is wrong with a finished run (empty when nothing).
std::string judge(const SoakRun& run, int status) {
  if (!WIFEXITED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  const std::string err = test_support::readFile(run.dir / "err");
  if (WEXITSTATUS(status) != 0) {
    return "exit code " + std::to_string(WEXITSTATUS(status)) + ": " + err.substr(0, 400);
  }
  nlohmann::json report;
  try {
    report = nlohmann::json::parse(test_support::readFile(run.dir / "report.json"));
  } catch (const std::exception& e) {
    return std::string("no report: ") + e.what();
  }
  std::string problems;
  for (const auto& line : report["log"]) {
    if (line.value("level", "") != "info") {
      problems += "\n  " + line.value("level", "?") + " at frame " +
                  std::to_string(line.value("frame", 0)) + ": " + line.value("text", "");
    }
  }
  if (run.autoplay && isLevel(run.scene) && report["gameTime"].get<double>() >= kAutoplayCap) {
    problems += "\n  autoplay did not end the level in " + std::to_string(kAutoplayCap) + " s";
  }
  return problems;
}

TEST(Soak, EveryShippedSceneSurvivesSeededAutoplayAndRandomTaps) {
  test_support::TempDir root("shardline-soak");
  std::vector<SoakRun> runs;
  for (const std::string& scene : shippedScenes()) {
    for (int kind = 0; kind < 2; ++kind) {
      for (int seed = 1; seed <= runsPerKind(); ++seed) {
        SoakRun run;
        run.scene = scene;
        run.autoplay = kind == 0;
        run.seed = seed;
        run.dir =
            root.path() / (scene + (run.autoplay ? "-auto-" : "-taps-") + std::to_string(seed));
        fs::create_directories(run.dir);
        run.args = {"--headless",
                    "--scene",
                    scene,
                    "--seed",
                    std::to_string(seed),
                    "--data-dir",
                    (run.dir / "data").string(),
                    "--report",
                    (run.dir / "report.json").string()};
        if (run.autoplay) {
          run.args.push_back("--autoplay");
          if (!isLevel(scene)) {
            run.args.insert(run.args.end(), {"--seconds", std::to_string(kOtherSceneSeconds)});
          }
        } else {
          const double seconds = isLevel(scene) ? kTapSeconds : kOtherSceneSeconds;
          std::ofstream(run.dir / "taps.json") << randomTaps(seed, seconds);
          // Counted in frames (60 a second headless): a random tap on a level's pause button
          // freezes game time, so a game-time limit would never be reached.
          run.args.insert(run.args.end(), {"--input", (run.dir / "taps.json").string(), "--frames",
                                           std::to_string(static_cast<long>(seconds * 60))});
        }
        runs.push_back(std::move(run));
      }
    }
  }
  ASSERT_FALSE(runs.empty());

  const std::size_t parallel = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 6);
  std::map<pid_t, const SoakRun*> running;
  std::size_t next = 0, failed = 0;
  while (next < runs.size() || !running.empty()) {
    while (next < runs.size() && running.size() < parallel) {
      const pid_t pid = start(runs[next]);
      ASSERT_GT(pid, 0) << "fork failed";
      running[pid] = &runs[next++];
    }
    int status = 0;
    const pid_t done = waitpid(-1, &status, 0);
    ASSERT_GT(done, 0) << "waitpid failed";
    const auto it = running.find(done);
    if (it == running.end()) continue;
    const SoakRun& run = *it->second;
    running.erase(it);
    const std::string problems = judge(run, status);
    if (!problems.empty() && ++failed <= 10) {
      ADD_FAILURE() << run.scene << (run.autoplay ? " autoplay" : " random taps") << ", seed "
                    << run.seed << ": " << problems << "\n  again: " << commandLine(run);
    }
  }
  EXPECT_EQ(failed, 0u) << "of " << runs.size() << " runs";
  std::printf("soak: %zu runs of %zu scenes\n", runs.size(), shippedScenes().size());
}

}  // namespace
