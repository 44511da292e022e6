// The leaderboard: one sign-in and report per process on the first menu start, and the button's
// sign-in, report and board screen whatever the report answered.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "MenuScene.h"
#include "menu/Leaderboards.h"
#include "menu/RatingLine.h"
#include "platform/core/SceneObject.h"

namespace {

// The distance is stored and the rating line linked before the first frame runs, because the
// board's start reports that distance.
struct Board : MenuScene {
  Leaderboards* board = nullptr;
  explicit Board(int distance) {
    settings().setInt("D", distance);
    RatingLine& line = engine.createObject("Rating").addComponent<RatingLine>();
    line.distanceKeys = {"D"};
    board = &engine.createObject("Board").addComponent<Leaderboards>();
    board->ratingLine = &line;
    frame();
  }
};

TEST(Leaderboards, SignsInAndReportsOncePerProcess) {
  // The launched flag belongs to the process, so it is cleared to keep earlier tests from
  // suppressing the sign-in expected here.
  Leaderboards::resetLaunched();
  Board first(1500);
  first.frames(3);
  EXPECT_EQ(first.games->initialized, 1);
  EXPECT_EQ(first.games->activated, 1);
  ASSERT_EQ(first.games->signIns.size(), 1u);
  EXPECT_EQ(first.games->signIns[0], platform::SignInInteractivity::CanPromptOnce);
  using Report = std::pair<std::string, std::int64_t>;
  EXPECT_EQ(first.games->reports, (std::vector<Report>{{Leaderboards::kGameBoard, 1500}}));
  EXPECT_TRUE(first.logged("Authenticate: Success"));
  EXPECT_TRUE(first.logged("ReportScore: True"));
  EXPECT_TRUE(first.games->shownLeaderboards.empty());

  // This board has its own engine and fresh fakes, so the empty lists below come from the
  // process-wide flag. The services are still initialized for it.
  Board second(1500);
  second.frames(3);
  EXPECT_EQ(second.games->initialized, 1);
  EXPECT_TRUE(second.games->signIns.empty());
  EXPECT_TRUE(second.games->reports.empty());
}

TEST(Leaderboards, TheButtonShowsTheBoardAlsoWhenSignInAndReportFail) {
  Leaderboards::resetLaunched();
  Board s(1500);
  s.frames(3);
  // The failing answers are set after the start has already signed in and reported, so only the
  // button press meets them.
  s.games->signInAnswer = platform::SignInStatus::Failed;
  s.games->reportAnswer = false;
  s.board->boardKey = "weekly";
  s.board->ShowLeaderBoard();
  s.frames(3);
  EXPECT_TRUE(s.logged("Authenticate: Failed"));
  EXPECT_TRUE(s.logged("ReportScore: False"));
  // The list also holds the report made at the start, so only the last entry is compared.
  EXPECT_EQ(s.games->reports.back(), (std::pair<std::string, std::int64_t>{"weekly", 1500}));
  EXPECT_EQ(s.games->shownLeaderboards, std::vector<std::string>{"weekly"});
}

}  // namespace
