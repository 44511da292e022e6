/*
 * Prepares the games services on each menu start, then chains sign-in, score report and, for the
 * button, the leaderboard screen. Each step begins in the answer to the one before it.
 */
#include "menu/Leaderboards.h"

#include <cstdint>

#include "menu/RatingLine.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/services/Services.h"

// Static, so it outlives the component when the menu scene is loaded again.
bool Leaderboards::launched = false;

namespace {
const platform::Registration<Leaderboards> registration("Leaderboards", [](auto& t) {
  t.field("boardKey", &Leaderboards::boardKey);
  t.field("ratingLine", &Leaderboards::ratingLine);
  t.operation("ShowLeaderBoard", &Leaderboards::ShowLeaderBoard);
});
}  // namespace

void Leaderboards::onStart() {
  auto* services = engine().module<platform::Services>();
  // Leaving here keeps launched false, so a later start can still make the sign-in.
  if (!services) return;
  services->gamesServices().initialize(config_);
  services->gamesServices().activate();
  if (launched) return;
  signInAndReport(false);
  // Set without waiting for the answer: a failed sign-in is not repeated by later menu starts,
  // only by the button.
  launched = true;
}

void Leaderboards::ShowLeaderBoard() {
  signInAndReport(true);
}

void Leaderboards::signInAndReport(bool thenShow) {
  auto* services = engine().module<platform::Services>();
  if (!services) return;
  platform::GamesServices& games = services->gamesServices();
  platform::Log& log = engine().log();
  RatingLine* line = ratingLine.get();
  // Without a rating line a score of 0 is reported.
  const std::int64_t score = line ? line->Rating() : 0;
  const std::string board = boardKey;
  games.signIn(platform::SignInInteractivity::CanPromptOnce,
               [&games, &log, score, board, thenShow](platform::SignInStatus status) {
                 // The status is only logged; the report is sent even when sign-in failed.
                 log.info(std::string("Authenticate: ") + platform::signInStatusName(status));
                 games.reportScore(score, board, [&games, &log, board, thenShow](bool success) {
                   log.info(std::string("ReportScore: ") + (success ? "True" : "False"));
                   if (thenShow) games.showLeaderboard(board);
                 });
               });
}
