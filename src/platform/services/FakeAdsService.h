#pragma once
// An ads service for tests: it counts what the game asks for, answers loads at the next update
// (success, failure, or never, as set), "shows" without drawing anything, and closes what is
// showing when the test says so.

#include <memory>
#include <string>
#include <vector>

#include "platform/services/AdsService.h"
#include "platform/services/AnswerQueue.h"

namespace platform {

class FakeAdsService : public AdsService {
 public:
  enum class LoadAnswer { Succeed, Fail, Never };

  struct Counts {
    int initialized = 0;
    int created = 0;
    int loads = 0;
    int shows = 0;  // shows of loaded interstitials
    int destroyed = 0;
    std::vector<std::string> adUnitIds;  // of every interstitial created
  };

  LoadAnswer loadAnswer = LoadAnswer::Succeed;
  std::string failure = "no fill";

  void initialize(std::function<void()> onComplete) override;
  std::unique_ptr<Interstitial> createInterstitial(const std::string& adUnitId) override;
  void update() override;

  // Closes every interstitial that is showing (as the player would).
  void closeShown();
  const Counts& counts() const { return *counts_; }

  struct State {
    Interstitial* owner = nullptr;
    bool pending = false;
    bool loaded = false;
    bool showing = false;
  };

 private:
  class Fake;
  std::shared_ptr<Counts> counts_ = std::make_shared<Counts>();
  AnswerQueue answers_;
  std::vector<std::weak_ptr<State>> live_;
};

}  // namespace platform
