#pragma once
// The menu's link to the games services: on the first menu start of a process it signs the
// player in and reports the rating line's rating to `boardKey`; its button signs in, reports again
// and then shows the leaderboard screen, whatever the report answered. Answers may come after the
// menu is gone: they hold the services, the log, the score and the key, taken when asking.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/services/GamesServices.h"

class RatingLine;

class Leaderboards : public platform::Behaviour {
 public:
  static constexpr const char* kGameBoard = "shardline_rating";

  std::string boardKey = kGameBoard;
  platform::Ref<RatingLine> ratingLine;

  // The start-up sign-in has been made in this process (tests reset it to act as a new process).
  static bool launched;
  static void resetLaunched() { launched = false; }

  void ShowLeaderBoard();

 protected:
  void onStart() override;

 private:
  void signInAndReport(bool thenShow);

  platform::GamesServicesConfig config_;
};
