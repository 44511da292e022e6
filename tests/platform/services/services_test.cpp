// The local services as the game meets them through the Services module: the house interstitial
// drawn over the game and closed by its control or the Back key, the local leaderboard with its
// screen, and the review flow that answers with a named error where no store exists.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/services/FakeAdsService.h"
#include "platform/services/FakeReachability.h"
#include "platform/services/FakeUrlOpener.h"
#include "platform/services/HouseAdsService.h"
#include "platform/services/LocalGamesServices.h"
#include "platform/services/ServiceOverlay.h"
#include "platform/services/Services.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "support/QuietOptions.h"

using namespace platform;

namespace {

// Runs a whole engine on a 720 by 1280 screen with its data folder in a directory of the test's
// own. The Input and Services pointers refer to modules the engine owns, so they are valid only
// until TearDown resets it.
struct ServicesFixture : ::testing::Test {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("services_" + std::to_string(::getpid()) + "_" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<Engine> engine;
  Input* input = nullptr;
  Services* services = nullptr;

  void SetUp() override {
    std::filesystem::create_directories(dir);
    engine = std::make_unique<Engine>(
        test_support::quietOptions({.dataFolder = dir, .screenSize = {720, 1280}}));
    input = &engine->addModule<Input>();
    engine->addModule<UiSystem>();
    services = &engine->addModule<Services>();
    engine->createScene("Level");
  }
  void TearDown() override {
    // The engine goes first, so that no service is still working with files in the folder when it
    // is deleted.
    engine.reset();
    std::filesystem::remove_all(dir);
  }
  void frame() { engine->frame(1.0 / 60.0); }
  // Press and release are fed in separate frames so that the interface sees both phases. A tap
  // therefore advances the engine by two frames, which also delivers any answers waiting for the
  // next one.
  void tap(glm::vec2 at) {
    ScriptedTouch s;
    s.position = at;
    input->feed(s);
    frame();
    s.phase = TouchPhase::Ended;
    input->feed(s);
    frame();
  }
  glm::vec2 centreOf(const char* path) {
    SceneObject* o = engine->find(path);
    EXPECT_NE(o, nullptr) << path;
    // The expectation above does not stop the function, and ASSERT_NE cannot be used where a value
    // is returned, so a missing object gives the point (0, 0) instead of a null dereference.
    if (!o) return {};
    const PixelRect r = o->getComponent<UiRect>()->rectOnScreen();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
};

}  // namespace

// Follows one interstitial through its whole life: load, a frame for the answer, show, close. The
// counters are declared before the ad, so they outlive the callbacks that refer to them.
TEST_F(ServicesFixture, HouseInterstitialLoadsShowsOverTheGameAndCloses) {
  AdsService& ads = services->ads();
  int initialized = 0, loaded = 0, closed = 0;
  ads.initialize([&] { ++initialized; });
  std::unique_ptr<Interstitial> ad = ads.createInterstitial("house-unit");
  ad->onLoaded = [&] { ++loaded; };
  ad->onClosed = [&] { ++closed; };
  ad->show();  // not loaded yet: nothing
  EXPECT_EQ(engine->find("House Interstitial"), nullptr);
  ad->load(AdRequest{});
  EXPECT_FALSE(ad->isLoaded());  // answers come later
  frame();
  EXPECT_EQ(initialized, 1);
  EXPECT_EQ(loaded, 1);
  ASSERT_TRUE(ad->isLoaded());

  // Showing uses up the loaded ad at once, while its objects are looked for only after the next
  // frame.
  ad->show();
  EXPECT_FALSE(ad->isLoaded());  // shown: a new load is needed
  EXPECT_TRUE(ad->showing());
  frame();
  ASSERT_NE(engine->find("House Interstitial"), nullptr);
  EXPECT_NE(engine->find("House Interstitial/Card/Title")->getComponent<UiText>()->text, "");
  // It covers the game: a tap anywhere lands on it, not on the scene.
  UiSystem& ui = *engine->module<UiSystem>();
  EXPECT_TRUE(ui.overCatchingGraphic({5, 5}));
  engine->loadScene("Level");  // a scene change does not take it away
  frame();
  ASSERT_NE(engine->find("House Interstitial"), nullptr);

  tap({360, 100});  // on the backdrop: nothing happens
  EXPECT_EQ(closed, 0);
  // The callback has run by the time the tap returns; the screen objects are checked one frame
  // later.
  tap(centreOf("House Interstitial/Card/Close"));
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ad->showing());
  frame();
  EXPECT_EQ(engine->find("House Interstitial"), nullptr);
  EXPECT_FALSE(ui.overCatchingGraphic({5, 5}));

  // The Back key closes it too; destroying a showing interstitial takes it off the screen.
  ad->load(AdRequest{});
  frame();
  ad->show();
  // The event is zeroed and only the fields for a key press are filled in. It enters through the
  // handler for SDL events, unlike the taps, which are fed as scripted touches.
  SDL_Event back{};
  back.type = SDL_KEYDOWN;
  back.key.keysym.sym = SDLK_AC_BACK;
  input->handleSdlEvent(back);
  frame();
  EXPECT_EQ(closed, 2);
  ad->load(AdRequest{});
  frame();
  ad->show();
  frame();
  // Destroying the ad while it shows is not a close by the player: the screen is cleared, but
  // onClosed stays silent and the count remains 2.
  ad.reset();
  frame();
  EXPECT_EQ(engine->find("House Interstitial"), nullptr);
  EXPECT_EQ(closed, 2);
}

TEST_F(ServicesFixture, LocalLeaderboardSignsInReportsAndShowsItsScreen) {
  GamesServices& games = services->gamesServices();
  std::vector<std::string> answers;
  // Signing in before initialize() still answers, one frame later, with a named status instead of
  // dropping the callback.
  games.signIn(SignInInteractivity::CanPromptOnce,
               [&](SignInStatus s) { answers.push_back(signInStatusName(s)); });
  frame();
  EXPECT_EQ(answers, std::vector<std::string>{"NotInitialized"});  // initialise first

  games.initialize(GamesServicesConfig{});
  games.activate();
  games.signIn(SignInInteractivity::CanPromptOnce,
               [&](SignInStatus s) { answers.push_back(signInStatusName(s)); });
  // The sign-in and both reports are answered in the same later frame, in the order they were
  // called, so the list still has one entry just before it. A report with an empty board name is
  // answered with false.
  games.reportScore(1500, "rating", [&](bool ok) { answers.push_back(ok ? "true" : "false"); });
  games.reportScore(9, "", [&](bool ok) { answers.push_back(ok ? "true" : "false"); });
  EXPECT_EQ(answers.size(), 1u);
  frame();
  EXPECT_EQ(answers, (std::vector<std::string>{"NotInitialized", "Success", "true", "false"}));
  EXPECT_TRUE(std::filesystem::exists(dir / "leaderboards.json"));

  games.showLeaderboard("rating");
  frame();
  SceneObject* body = engine->find("Leaderboard Screen/Card/Body");
  ASSERT_NE(body, nullptr);
  // rfind with position 0 can only match at the very start, so this checks that the text begins
  // with first place and its score.
  EXPECT_EQ(body->getComponent<UiText>()->text.rfind("1.   1500", 0), 0u);
  tap(centreOf("Leaderboard Screen/Card/Close"));
  frame();
  EXPECT_EQ(engine->find("Leaderboard Screen"), nullptr);

  // A later run reads the same file.
  LocalGamesServices later(*engine, dir / "leaderboards.json");
  later.initialize(GamesServicesConfig{});
  ASSERT_EQ(later.boards().entries("rating").size(), 1u);
  EXPECT_EQ(later.boards().entries("rating")[0].score, 1500);
}

TEST_F(ServicesFixture, ReviewFlowAnswersStoreNotFoundWithoutAStore) {
  std::vector<std::string> answers;
  // The request is answered on the next frame with an error and an invalid ticket. Launching with
  // a default-made ticket then gets a different error, so a caller can tell a missing store from a
  // missing ticket.
  services->review().requestReviewFlow([&](ReviewError e, ReviewTicket t) {
    answers.push_back(std::string(reviewErrorName(e)) + (t.valid() ? " ticket" : " no ticket"));
  });
  EXPECT_TRUE(answers.empty());
  frame();
  services->review().launchReviewFlow(ReviewTicket{}, [&](ReviewError e, bool ok) {
    answers.push_back(std::string(reviewErrorName(e)) + (ok ? " ok" : " not ok"));
  });
  frame();
  EXPECT_EQ(answers, (std::vector<std::string>{"StoreNotFound no ticket", "InvalidTicket not ok"}));
}

TEST_F(ServicesFixture, FakesStandInForTheLocalServices) {
  auto opener = std::make_unique<FakeUrlOpener>();
  // The reference is taken before the pointer is moved into Services, which owns the fake from
  // then on; the test keeps using it to inspect and steer the fake.
  FakeUrlOpener& urls = *opener;
  services->setUrlOpener(std::move(opener));
  services->setReachability(std::make_unique<FakeReachability>(NetworkReachability::NotReachable));
  auto fakeAds = std::make_unique<FakeAdsService>();
  FakeAdsService& ads = *fakeAds;
  services->setAds(std::move(fakeAds));

  EXPECT_TRUE(services->urlOpener().open("mailto:studio@example.org"));
  EXPECT_EQ(urls.opened().size(), 1u);
  EXPECT_FALSE(services->reachability().reachable());

  // The same ad object is loaded twice: a failed load reports its reason and leaves it unloaded,
  // and a later load can still succeed.
  ads.loadAnswer = FakeAdsService::LoadAnswer::Fail;
  std::string failure;
  auto ad = services->ads().createInterstitial("unit");
  ad->onFailedToLoad = [&](const std::string& why) { failure = why; };
  ad->load(AdRequest{});
  frame();
  EXPECT_EQ(failure, "no fill");
  EXPECT_FALSE(ad->isLoaded());
  ads.loadAnswer = FakeAdsService::LoadAnswer::Succeed;
  ad->load(AdRequest{});
  frame();
  ad->show();
  bool closed = false;
  // The callback is set after show() and still runs, because it is looked up when the ad closes.
  ad->onClosed = [&] { closed = true; };
  ads.closeShown();
  EXPECT_TRUE(closed);
  ad.reset();
  EXPECT_EQ(ads.counts().created, 1);
  // Failed loads are counted as well, hence two loads against one show.
  EXPECT_EQ(ads.counts().loads, 2);
  EXPECT_EQ(ads.counts().shows, 1);
  EXPECT_EQ(ads.counts().destroyed, 1);
}

TEST(ServicesHeadless, AHeadlessRunNeverStartsABrowser) {
  Engine engine(test_support::quietOptions());  // headless
  Services& services = engine.addModule<Services>();
  // The cast tells which opener the module chose by itself: nothing was set here, and the options
  // are the headless defaults.
  EXPECT_NE(dynamic_cast<FakeUrlOpener*>(&services.urlOpener()), nullptr);
  EXPECT_TRUE(services.urlOpener().open("https://example.org/"));
  EXPECT_TRUE(engine.log().contains("UrlOpener: would open https://example.org/"));
}
