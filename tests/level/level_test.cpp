// The shipped content end to end, in-process through the harness: every scene loads without a
// warning, the autoplay player finishes "Level1" with its records stored, and a run without taps
// ends by time-up with the best distance only.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "app/HarnessOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "run/BaseSystem.h"
#include "support/ShippedScene.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Each test runs the real harness on its own temporary data folder, so no stored record carries
// over from one run to another. The content test steps every scene found on disk for a few frames
// and collects the log lines above Info. The "Level1" tests go through fly(), which copies the
// results into an Outcome before the harness and its folder are gone, so that the checks work on
// plain values.
class TempDir : public test_support::TempDir {
 public:
  TempDir() : test_support::TempDir("shardline-level") {}
};

app::HarnessOptions headless(const std::string& scene, const fs::path& dataDir) {
  return test_support::shippedScene(scene, dataDir);
}

std::vector<std::string> problems(platform::Engine& engine) {
  std::vector<std::string> out;
  for (const auto& line : engine.log().lines()) {
    if (line.level != platform::Log::Level::Info) out.push_back(line.text);
  }
  return out;
}

// Every scene file but the scene list and scripted inputs.
std::vector<std::string> shippedScenes() {
  // The list is built while the tests are being registered, before any test body runs, so a
  // missing scenes folder throws there. A new scene file gets its test without a change here,
  // provided its name does not contain "input".
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(SHARDLINE_CONTENT_DIR) / "scenes")) {
    const std::string file = entry.path().filename().string();
    if (entry.path().extension() != ".json" || file == "scenes.json" ||
        file.find("input") != std::string::npos) {
      continue;
    }
    names.push_back(entry.path().stem().string());
  }
  return names;
}

class ShippedScene : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedScene, LoadsAndRunsWithoutWarnings) {
  TempDir data;
  app::HarnessOptions o = headless(GetParam(), data.path());
  o.frames = 30;
  app::Harness harness(o);
  // Fatal on purpose: a harness whose setup threw must not be stepped.
  ASSERT_NO_THROW(harness.setup());
  while (!harness.finished()) harness.step();
  EXPECT_EQ(problems(harness.engine()), std::vector<std::string>());
}

// The file's stem doubles as the test name, so it may hold only letters, digits and underscores,
// which is what GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Content, ShippedScene, ::testing::ValuesIn(shippedScenes()),
                         [](const auto& info) { return info.param; });

struct Outcome {
  nlohmann::json settings;
  bool finished = false;
  int timeUp = 0;
  int stars = 0;
  int timeLeft = 0;
  float distance = 0;
  // -1 means that the run had not ended when the flight stopped.
  double endedAt = -1;  // game time when the run ended (finish or time-up)
  std::vector<std::string> problems;
};

// Flies "Level1" headless for up to `seconds` of game time.
Outcome fly(bool autoplay, std::uint64_t seed, double seconds) {
  TempDir data;
  app::HarnessOptions o = headless("Level1", data.path());
  o.autoplay = autoplay;
  o.seed = seed;
  o.seconds = seconds;
  app::Harness harness(o);
  harness.setup();
  Outcome out;
  platform::SceneObject* camera = harness.engine().find("Main Camera");
  if (!camera) {
    ADD_FAILURE() << "no Main Camera in Level1";
    return out;
  }
  // Held as a Ref because the controller can disappear while the harness steps; the loop looks at
  // it before each step, and a plain pointer would dangle.
  const platform::Ref<BaseSystem> run(camera->getComponent<BaseSystem>());
  while (!harness.finished() && run) {
    harness.step();
    // Only the first ending is kept. The harness may go on stepping afterwards, and without the
    // endedAt test later frames would overwrite the time.
    if (out.endedAt < 0 && (run->finished || run->time_up != 0))
      out.endedAt = harness.engine().time().time();
  }
  if (!run) {
    ADD_FAILURE() << "the run controller is gone";
    return out;
  }
  out.finished = run->finished;
  out.timeUp = run->time_up;
  out.stars = run->stars;
  out.timeLeft = run->_Time;
  out.distance = run->Distance_current;
  out.settings = harness.report()["settings"];
  out.problems = problems(harness.engine());
  return out;
}

class AutoplayLevel1 : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(AutoplayLevel1, FinishesWithTwoStarsOrMoreAndStoresTheRecords) {
  // The 110 s limit lies well beyond the 95 s bound below, so a slow run fails on its time and not
  // by being cut off.
  const Outcome o = fly(true, GetParam(), 110);
  EXPECT_TRUE(o.finished);
  EXPECT_EQ(o.timeUp, 0);
  EXPECT_GE(o.stars, 2);
  // A good run takes about a minute to a minute and a half.
  EXPECT_GT(o.endedAt, 55);
  EXPECT_LT(o.endedAt, 95);
  EXPECT_GE(o.settings.value("Level1D", 0), 1100);
  EXPECT_EQ(o.settings.value("Level1Stars", 0), o.stars);
  EXPECT_EQ(o.settings.value("AssembleL", 0), 1);
  EXPECT_EQ(o.problems, std::vector<std::string>());
}

TEST(Level1, AutoplayIsTheSameForTheSameSeed) {
  // Two separate harnesses and folders; the floating-point results are compared exactly, since
  // even a tiny drift means the seed no longer fixes the run.
  const Outcome a = fly(true, 5, 80), b = fly(true, 5, 80);
  EXPECT_EQ(a.timeLeft, b.timeLeft);
  EXPECT_EQ(a.endedAt, b.endedAt);
  EXPECT_EQ(a.distance, b.distance);
  EXPECT_EQ(a.settings, b.settings);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayLevel1, ::testing::Values(1u, 7u, 2024u));

TEST(Level1, RunWithoutTapsEndsByTimeUpAndStoresTheBestDistanceOnly) {
  const Outcome o = fly(false, 1, 80);
  EXPECT_FALSE(o.finished);
  EXPECT_EQ(o.timeUp, 2);
  EXPECT_LT(o.distance, 1100);
  // The record is the distance cut to whole metres, so 431.7 would be stored as 431. The default
  // of -1 cannot pass for a stored value.
  EXPECT_EQ(o.settings.value("Level1D", -1), static_cast<int>(o.distance));
  EXPECT_GT(o.settings.value("Level1D", -1), 0);
  // Asks for the key itself, because reading it with a default of 0 would not tell a stored zero
  // from no entry.
  EXPECT_FALSE(o.settings.contains("Level1Stars"));
  EXPECT_FALSE(o.settings.contains("AssembleL"));
}

}  // namespace
