// The levels' music and control sounds follow the menu's sound and music switches: after the menu
// has run once on a fresh data folder (its switches store their values), every audio-source
// activator of a level treats its source as on; before any menu visit they all read as off.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "app/HarnessOptions.h"
#include "platform/core/Engine.h"
#include "run/AudioSourceActivator.h"
#include "support/ShippedScene.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

void run(const std::string& scene, const fs::path& dataDir, int frames,
         std::vector<bool>* activatorStates = nullptr) {
  app::HarnessOptions o = test_support::shippedScene(scene, dataDir);
  o.frames = frames;
  app::Harness harness(o);
  harness.setup();
  while (!harness.finished()) harness.step();
  if (activatorStates == nullptr) return;
  for (const AudioSourceActivator* a : harness.engine().findObjectsOfType<AudioSourceActivator>()) {
    activatorStates->push_back(a->state);
  }
}

struct Case {
  std::string scene;
  bool menuFirst;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.scene << (c.menuFirst ? " after the menu" : " on a fresh folder");
}

class LevelAudioSwitches : public ::testing::TestWithParam<Case> {};

TEST_P(LevelAudioSwitches, FollowTheMenuSwitches) {
  const Case& c = GetParam();
  test_support::TempDir data("shardline-audio-switches");
  if (c.menuFirst) run("Menu", data.path(), 20);
  std::vector<bool> states;
  run(c.scene, data.path(), 20, &states);
  ASSERT_FALSE(states.empty()) << c.scene << " has no audio-source activator";
  for (bool on : states) EXPECT_EQ(on, c.menuFirst) << c.scene;
}

INSTANTIATE_TEST_SUITE_P(Content, LevelAudioSwitches,
                         ::testing::Values(Case{"Level1", true}, Case{"Level7", true},
                                           Case{"Room1", true}, Case{"Level1", false}),
                         [](const auto& info) {
                           return info.param.scene + (info.param.menuFirst ? "AfterMenu" : "Fresh");
                         });

}  // namespace
