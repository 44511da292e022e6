#pragma once
// Games services for tests: records every call and answers at the next update with the results
// the test chose.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/AnswerQueue.h"
#include "platform/services/GamesServices.h"

namespace platform {

class FakeGamesServices : public GamesServices {
 public:
  SignInStatus signInAnswer = SignInStatus::Success;
  bool reportAnswer = true;

  void initialize(const GamesServicesConfig&) override { ++initialized; }
  void activate() override { ++activated; }
  void signIn(SignInInteractivity interactivity, std::function<void(SignInStatus)> answer) override;
  void reportScore(std::int64_t score, const std::string& leaderboardId,
                   std::function<void(bool)> answer) override;
  void showLeaderboard(const std::string& leaderboardId) override {
    shownLeaderboards.push_back(leaderboardId);
  }
  void update() override { answers_.deliver(); }

  int initialized = 0;
  int activated = 0;
  std::vector<SignInInteractivity> signIns;
  std::vector<std::pair<std::string, std::int64_t>> reports;  // (leaderboard, score)
  std::vector<std::string> shownLeaderboards;

 private:
  AnswerQueue answers_;
};

}  // namespace platform
