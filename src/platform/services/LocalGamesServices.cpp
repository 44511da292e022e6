/*
 * Plays the games services on this machine: scores go to a LeaderboardFile and a leaderboard is an
 * overlay panel. Sign-in and score reports do their work when update() delivers them, not when
 * called, so they see the state of that moment. Showing a leaderboard happens at once and needs no
 * sign-in.
 */
#include "platform/services/LocalGamesServices.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/services/ServiceOverlay.h"

namespace platform {

LocalGamesServices::LocalGamesServices(Engine& engine, std::filesystem::path file, Options options)
    : engine_(engine),
      options_(std::move(options)),
      file_(std::move(file), [&engine](const std::string& line) { engine.log().warning(line); }) {}

LocalGamesServices::~LocalGamesServices() {
  closeScreen();
}

void LocalGamesServices::initialize(const GamesServicesConfig&) {
  initialized_ = true;
  // Loaded once only; a second load would replace the boards in memory with what is on disk.
  if (!loaded_) {
    file_.load();
    loaded_ = true;
  }
}

void LocalGamesServices::signIn(SignInInteractivity, std::function<void(SignInStatus)> answer) {
  answers_.post([this, answer = std::move(answer)] {
    // Checked at delivery, so an initialize() made after this call but before the update still
    // counts.
    const SignInStatus status = initialized_ ? SignInStatus::Success : SignInStatus::NotInitialized;
    signedIn_ = status == SignInStatus::Success;
    if (answer) answer(status);
  });
}

void LocalGamesServices::reportScore(std::int64_t score, const std::string& leaderboardId,
                                     std::function<void(bool)> answer) {
  answers_.post([this, score, leaderboardId, answer = std::move(answer)] {
    // Nothing is stored unless the player is signed in and the id is not empty; a failed write
    // also answers false.
    const bool ok = signedIn_ && !leaderboardId.empty() &&
                    file_.report(leaderboardId, score, LeaderboardFile::now());
    if (answer) answer(ok);
  });
}

void LocalGamesServices::showLeaderboard(const std::string& leaderboardId) {
  // At most one screen is open, and the new one replaces it.
  closeScreen();
  if (!loaded_) {
    file_.load();
    loaded_ = true;
  }
  OverlayLayout setup;
  setup.name = "Leaderboard Screen";
  setup.title = options_.title;
  setup.bodySize = 38;
  setup.cardMin = {0.06f, 0.08f};
  setup.cardMax = {0.94f, 0.92f};
  const std::vector<LeaderboardEntry>& entries = file_.entries(leaderboardId);
  if (entries.empty()) setup.body = options_.noScores;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i) setup.body += "\n";
    setup.body += std::to_string(i + 1) + ".   " + std::to_string(entries[i].score);
    // The first ten characters are the day: "2025-01-03T10:00:00Z" shows as "2025-01-03".
    if (!entries[i].date.empty()) setup.body += "   \u00b7   " + entries[i].date.substr(0, 10);
  }
  // The close control may outlive this service; the expired check keeps it from using a destroyed
  // object.
  std::weak_ptr<char> alive = alive_;
  screen_ = Ref<SceneObject>(ServiceOverlay::build(engine_, setup, [this, alive] {
    if (!alive.expired()) closeScreen();
  }));
}

void LocalGamesServices::closeScreen() {
  if (SceneObject* screen = screen_.get()) screen->destroy();
  screen_.reset();
}

void LocalGamesServices::update() {
  answers_.deliver();
  const Input* input = engine_.module<Input>();
  // Tested after the answers, which may themselves have opened or closed the screen.
  if (screen_ && input && input->keyDown(Key::Escape)) closeScreen();
}

}  // namespace platform
