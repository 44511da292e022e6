#pragma once
// The local games services: the player is signed in to a local profile, scores go to the local
// leaderboard file in the data folder, and the leaderboard screen is the engine's own panel
// (closed by its close control or the Back key). Answers come at the next frame.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/services/AnswerQueue.h"
#include "platform/services/GamesServices.h"
#include "platform/services/LeaderboardFile.h"

namespace platform {

class Engine;
class SceneObject;

class LocalGamesServices : public GamesServices {
 public:
  struct Options {
    std::string title = "Leaderboard";
    std::string noScores = "No scores yet";
  };

  // `file` empty: the boards live in memory for this run.
  LocalGamesServices(Engine& engine, std::filesystem::path file, Options options);
  LocalGamesServices(Engine& engine, std::filesystem::path file)
      : LocalGamesServices(engine, std::move(file), Options{}) {}
  ~LocalGamesServices() override;

  void initialize(const GamesServicesConfig& config) override;
  void activate() override { active_ = true; }
  void signIn(SignInInteractivity interactivity, std::function<void(SignInStatus)> answer) override;
  void reportScore(std::int64_t score, const std::string& leaderboardId,
                   std::function<void(bool)> answer) override;
  void showLeaderboard(const std::string& leaderboardId) override;
  void update() override;

  bool screenShowing() const { return static_cast<bool>(screen_); }
  const LeaderboardFile& boards() const { return file_; }

 private:
  void closeScreen();

  Engine& engine_;
  Options options_;
  LeaderboardFile file_;
  AnswerQueue answers_;
  bool initialized_ = false;
  bool loaded_ = false;
  bool active_ = false;
  bool signedIn_ = false;
  Ref<SceneObject> screen_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();  // for the close control
};

}  // namespace platform
