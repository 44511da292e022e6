#pragma once
// The store's games services as the game uses them: initialise with a configuration and make it
// the active platform, sign the player in, report a score to a leaderboard, show a leaderboard's
// screen. Answers come later on the main thread, through the callbacks.

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// The client configuration; the game uses the defaults.
struct GamesServicesConfig {
  bool requestEmail = false;
  bool requestServerAuthCode = false;
};

enum class SignInInteractivity { NoPrompt, CanPromptOnce, CanPromptAlways };

enum class SignInStatus { Success, NotInitialized, Canceled, Failed };

// "Success", "NotInitialized", "Canceled", "Failed".
const char* signInStatusName(SignInStatus status);

class GamesServices {
 public:
  virtual ~GamesServices() = default;
  virtual void initialize(const GamesServicesConfig& config) = 0;
  virtual void activate() = 0;
  virtual void signIn(SignInInteractivity interactivity,
                      std::function<void(SignInStatus)> answer) = 0;
  virtual void reportScore(std::int64_t score, const std::string& leaderboardId,
                           std::function<void(bool success)> answer) = 0;
  virtual void showLeaderboard(const std::string& leaderboardId) = 0;
  // Once per frame: delivers answers.
  virtual void update() {}
};

}  // namespace platform
