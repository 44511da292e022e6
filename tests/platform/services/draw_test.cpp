// The house interstitial drawn by a real GL context (hidden window; skipped without a display,
// run under xvfb-run by tests.cmake): it covers portrait and landscape screens with its close
// control on the screen.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/services/Services.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "support/GlDrawing.h"

using namespace platform;
using test_support::at;
using test_support::drawFrame;
using test_support::drawOptions;
using test_support::glRequired;
using test_support::openRenderer;

TEST(GlServices, TheHouseInterstitialCoversPortraitAndLandscapeScreens) {
  for (glm::ivec2 size : {glm::ivec2(360, 640), glm::ivec2(640, 360)}) {
    Engine engine(drawOptions());
    std::string why;
    Renderer* renderer = openRenderer(engine, size, &why);
    if (!renderer) {
      if (glRequired()) FAIL() << why;
      GTEST_SKIP() << why;
    }
    engine.addModule<Input>();
    engine.addModule<UiSystem>();
    Services& services = engine.addModule<Services>();
    engine.createScene("Ui");
    std::unique_ptr<Interstitial> ad = services.ads().createInterstitial("house");
    ad->load(AdRequest{});
    engine.frame(1.0 / 60.0);
    ad->show();
    const Image image = drawFrame(engine, *renderer, "ui_house_" + std::to_string(size.x));
    ASSERT_FALSE(image.empty());
    // Every corner is the dimmed backdrop, the card is lighter, and the card has text on it.
    for (glm::ivec2 p : {glm::ivec2(1, 1), glm::ivec2(size.x - 2, size.y - 2)}) {
      const glm::u8vec4 c = at(image, p.x, p.y);
      EXPECT_LT(c.x + c.y + c.z, 60) << p.x << "," << p.y;
    }
    const glm::u8vec4 card = at(image, size.x / 2, size.y / 2 - size.y / 5);
    EXPECT_GT(card.z, 40);
    EXPECT_GT(image.distinctColours(), 8u);
    // The close control lies inside the screen.
    const PixelRect close =
        engine.find("House Interstitial/Card/Close")->getComponent<UiRect>()->rectOnScreen();
    EXPECT_GE(close.x, 0.0f);
    EXPECT_LE(close.x + close.width, static_cast<float>(size.x));
    EXPECT_LE(close.y + close.height, static_cast<float>(size.y));

    // The leaderboard screen shows its entries as text on its card.
    ad.reset();
    GamesServices& games = services.gamesServices();
    games.initialize(GamesServicesConfig{});
    games.signIn(SignInInteractivity::CanPromptOnce, nullptr);
    for (int score : {1500, 1320, 990, 870, 640, 520, 410, 300, 220, 150}) {
      games.reportScore(score, "rating", nullptr);
    }
    engine.frame(1.0 / 60.0);
    games.showLeaderboard("rating");
    const Image board = drawFrame(engine, *renderer, "ui_board_" + std::to_string(size.x));
    ASSERT_FALSE(board.empty());
    const PixelRect body =
        engine.find("Leaderboard Screen/Card/Body")->getComponent<UiRect>()->rectOnScreen();
    int ink = 0;
    for (int y = static_cast<int>(body.y); y < static_cast<int>(body.y + body.height); ++y) {
      for (int x = static_cast<int>(body.x); x < static_cast<int>(body.x + body.width); ++x)
        ink += at(board, x, y).x > 150 ? 1 : 0;
    }
    EXPECT_GT(ink, 200);
  }
}
