// The interstitial show-count policy: the worked sequence of a player seen offline, a fresh
// install, the lost connection and a run that begins offline.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/Settings.h"
#include "toolkit/ads/AdsOptimizer.h"

using Updated::Scripts::AdsModule::AdsOptimizer;

namespace {

// The policy keeps its count and period in these settings, so a test seeds a stored state before
// make() and reads the outcome back by key.
struct PolicyTest : ::testing::Test {
  platform::Settings settings{""};
  platform::Log log;
  bool online = true;
  PolicyTest() { log.setEcho(false); }
  AdsOptimizer make() {
    // The lambda reads the member when it is called, so a test can change `online` after the
    // policy exists.
    return AdsOptimizer(settings, log, [this] { return online; });
  }
};

struct Occasion {
  bool answer;
  int count;   // "AdsCount" after the occasion
  int period;  // "AdsCountStandart" after the occasion
};

TEST_F(PolicyTest, OnlineStartAfterAnOfflinePeriod) {
  settings.setInt("AdsCountStandart", 4);
  AdsOptimizer policy = make();
  // Each false answer takes one from the count. When the last one is used up the answer is true,
  // the period drops by one and the count restarts at the new period: 4 becomes 3 at occasion 0, 2
  // at occasion 3 and 1 at occasion 5, where it stays.
  const Occasion expected[] = {{true, 3, 3},  {false, 2, 3}, {false, 1, 3}, {true, 2, 2},
                               {false, 1, 2}, {true, 1, 1},  {true, 1, 1},  {true, 1, 1}};
  int i = 0;
  for (const Occasion& e : expected) {
    EXPECT_EQ(policy.CanLoadAd(), e.answer) << "occasion " << i;
    EXPECT_EQ(settings.getInt("AdsCount", -1), e.count) << "occasion " << i;
    EXPECT_EQ(settings.getInt("AdsCountStandart", -1), e.period) << "occasion " << i;
    ++i;
  }
}

TEST_F(PolicyTest, FreshInstallLoadsAtEveryOccasionAndLogs) {
  AdsOptimizer policy = make();
  for (int i = 0; i < 3; ++i) {
    log.clear();
    EXPECT_TRUE(policy.CanLoadAd());
    EXPECT_EQ(settings.getInt("AdsCount", -1), 1);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "Analyzer: current shows count: 0");
    EXPECT_EQ(log.lines()[1].text, "Analyzer: result: True");
  }
}

TEST_F(PolicyTest, LostConnectionSetsThePeriodToFourForTheRestOfTheRun) {
  AdsOptimizer policy = make();
  EXPECT_TRUE(policy.CanLoadAd());
  online = false;
  std::vector<bool> answers;
  for (int i = 0; i < 9; ++i) {
    answers.push_back(policy.CanLoadAd());
    if (i == 2) online = true;  // coming back does not matter any more
  }
  // The count is still 1 from the online call, so the first offline occasion is a yes; it restarts
  // the count at 4, and three refusals separate the later ones.
  EXPECT_EQ(answers,
            (std::vector<bool>{true, false, false, false, true, false, false, false, true}));
  EXPECT_EQ(settings.getInt("AdsCountStandart", -1), 4);
  EXPECT_FALSE(policy.ActiveAnalyze);
  log.clear();
  policy.CanLoadAd();
  EXPECT_EQ(log.lines()[0].text, "Analyzer: current shows count: 3");
  EXPECT_EQ(log.lines()[1].text, "Analyzer: result: False");
}

TEST_F(PolicyTest, RunThatBeginsOfflineNeverChangesThePeriod) {
  settings.setInt("AdsCountStandart", 3);
  // Must come before make(): ActiveAnalyze is already false before the first question is asked.
  online = false;
  AdsOptimizer policy = make();
  EXPECT_FALSE(policy.ActiveAnalyze);
  std::vector<bool> answers;
  for (int i = 0; i < 6; ++i) answers.push_back(policy.CanLoadAd());
  EXPECT_EQ(answers, (std::vector<bool>{true, false, false, true, false, false}));
  EXPECT_EQ(settings.getInt("AdsCountStandart", -1), 3);
}

}  // namespace
