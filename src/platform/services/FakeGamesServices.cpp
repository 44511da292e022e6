/*
 * Each call is recorded at once, while its answer waits in the queue for the next update.
 */
#include "platform/services/FakeGamesServices.h"

namespace platform {

void FakeGamesServices::signIn(SignInInteractivity interactivity,
                               std::function<void(SignInStatus)> answer) {
  signIns.push_back(interactivity);
  // The result is read at delivery, so a test may still change signInAnswer after the call.
  answers_.post([this, answer = std::move(answer)] {
    if (answer) answer(signInAnswer);
  });
}

void FakeGamesServices::reportScore(std::int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool)> answer) {
  reports.emplace_back(leaderboardId, score);
  answers_.post([this, answer = std::move(answer)] {
    if (answer) answer(reportAnswer);
  });
}

}  // namespace platform
