// The interstitial ads module against the fake ads service: the first occasion only leads to a
// load, later occasions show, one reload per burst of occasions, one module per engine, frozen
// time, and the ad unit identifier setting.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ToolkitTest.h"
#include "names/SaveKeys.h"
#include "platform/core/Engine.h"
#include "platform/services/FakeAdsService.h"
#include "platform/services/FakeReachability.h"
#include "platform/services/Services.h"
#include "platform/storage/Settings.h"
#include "toolkit/ads/AdsModule.h"

using toolkit_test::countLog;

namespace {

struct AdsTest : ::testing::Test {
  platform::Engine engine{toolkit_test::quietOptions()};
  platform::FakeAdsService* ads = nullptr;
  platform::FakeReachability* network = nullptr;

  AdsTest() {
    auto& services = engine.addModule<platform::Services>();
    auto fakeAds = std::make_unique<platform::FakeAdsService>();
    ads = fakeAds.get();
    services.setAds(std::move(fakeAds));
    auto fakeNetwork = std::make_unique<platform::FakeReachability>();
    network = fakeNetwork.get();
    services.setReachability(std::move(fakeNetwork));
    engine.setSceneSource([](platform::Engine&, platform::Scene&) {});
    engine.createScene("Menu");
  }
  AdsModule& addModule(const std::string& unit = "") {
    auto& module = engine.createObject("Ads").addComponent<AdsModule>();
    module.interstitialAdUnitId = unit.empty() ? module.interstitialAdUnitId : unit;
    return module;
  }
  void run(double seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) engine.frame(1.0 / 60);
  }
};

TEST_F(AdsTest, FirstOccasionOnlyLeadsToTheFirstLoadAndTheNextOneShows) {
  AdsModule& module = addModule();
  run(0.1);
  ASSERT_EQ(AdsModule::Instance(), &module);
  EXPECT_EQ(ads->counts().initialized, 1);
  EXPECT_EQ(ads->counts().created, 1);
  EXPECT_EQ(ads->counts().loads, 0);

  module.ShowInterstitial();
  run(0.6);
  EXPECT_EQ(countLog(engine, "Ads: Before show"), 1);
  EXPECT_EQ(countLog(engine, "Ads: Showed"), 0);
  run(5.0);
  EXPECT_EQ(countLog(engine, "Ads: Try load new"), 1);
  EXPECT_EQ(countLog(engine, "Analyzer: current shows count: 0"), 1);
  EXPECT_EQ(countLog(engine, "Analyzer: result: True"), 1);
  EXPECT_EQ(ads->counts().loads, 1);
  EXPECT_EQ(ads->counts().destroyed, 1);  // the first, never-loaded object
  EXPECT_TRUE(module.createdAdsRequest());
  EXPECT_EQ(engine.settings().getInt("AdsCount", -1), 1);

  module.ShowInterstitial();
  run(0.6);
  EXPECT_EQ(countLog(engine, "Ads: Showed"), 1);
  EXPECT_EQ(ads->counts().shows, 1);
}

TEST_F(AdsTest, TwoOccasionsWithinFiveSecondsRunOneReloadAfterTheSecond) {
  AdsModule& module = addModule();
  run(0.1);
  module.ShowInterstitial();  // time up, at 0.1 s: its show step at 0.6 s
  run(1.0);
  module.ShowInterstitial();  // the game-over panel, at 1.1 s: its show step at 1.6 s
  run(0.6);
  EXPECT_EQ(countLog(engine, "Ads: Before show"), 2);
  run(4.3);  // 6.0 s: past the first routine's reload time (5.6 s), which was cancelled
  EXPECT_EQ(ads->counts().loads, 0);
  run(0.7);  // 6.7 s: past 5 s after the second show step
  EXPECT_EQ(ads->counts().loads, 1);
  run(10.0);
  EXPECT_EQ(ads->counts().loads, 1);
  EXPECT_EQ(countLog(engine, "Ads: Try load new"), 1);
}

TEST_F(AdsTest, LaterModuleDestroysItsOwnObjectAndTheFirstSurvivesSceneChanges) {
  AdsModule& first = addModule();
  run(0.1);
  first.ShowInterstitial();
  engine.loadScene("Level");  // the routine survives the change
  run(0.1);
  engine.createObject("Ads").addComponent<AdsModule>();
  run(0.1);
  EXPECT_EQ(AdsModule::Instance(), &first);
  int modules = 0;
  engine.forEachObject(
      [&](platform::SceneObject& o) { modules += o.getComponent<AdsModule>() != nullptr; });
  EXPECT_EQ(modules, 1);
  run(5.5);
  EXPECT_EQ(countLog(engine, "Ads: Before show"), 1);
  EXPECT_EQ(ads->counts().loads, 1);
  EXPECT_EQ(ads->counts().initialized, 1);
}

TEST_F(AdsTest, FrozenTimeHoldsTheWaits) {
  AdsModule& module = addModule();
  run(0.1);
  engine.time().setTimeScale(0);
  module.ShowInterstitial();
  run(3.0);
  EXPECT_EQ(countLog(engine, "Ads: Before show"), 0);
  engine.time().setTimeScale(1);
  run(0.6);
  EXPECT_EQ(countLog(engine, "Ads: Before show"), 1);
}

TEST_F(AdsTest, AdUnitComesFromTheSceneOrTheSetting) {
  engine.settings().setString(names::key::InterstitialAdUnitId, "unit-from-settings");
  addModule();
  run(0.1);
  EXPECT_EQ(ads->counts().adUnitIds.back(), "unit-from-settings");
}

TEST_F(AdsTest, DefaultAdUnitWithoutASetting) {
  AdsModule& module = addModule();
  EXPECT_EQ(module.interstitialAdUnitId, names::key::InterstitialAdUnitIdDefault);
}

TEST_F(AdsTest, OfflineLoadFailureShowsNothingAndReportsNothing) {
  ads->loadAnswer = platform::FakeAdsService::LoadAnswer::Fail;
  AdsModule& module = addModule();
  run(0.1);
  module.ShowInterstitial();
  run(6.0);  // first occasion: the load is asked for, and fails
  module.ShowInterstitial();
  run(0.6);
  EXPECT_EQ(countLog(engine, "Ads: Showed"), 0);
  EXPECT_EQ(ads->counts().shows, 0);
  for (const auto& line : engine.log().lines()) EXPECT_NE(line.level, platform::Log::Level::Error);
}

}  // namespace
