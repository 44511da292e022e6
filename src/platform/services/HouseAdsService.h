#pragma once
// The local ads service: its interstitials are the game's own promotion, drawn by the engine UI
// as a full-screen panel over the game with a close control. Loading always succeeds (the panel
// needs nothing from the network) and answers at the next frame; the panel closes by its close
// control, the Back key (Escape), or after closeAfterSeconds of unscaled time when that is set.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/services/AdsService.h"
#include "platform/services/AnswerQueue.h"
#include "platform/services/ServiceOverlay.h"

namespace platform {

class Engine;
class SceneObject;

class HouseAdsService : public AdsService {
 public:
  struct Options {
    std::string title = "Shardline";
    std::string body = "Break the glass. Fly the course.\nThree stars wait on every level.";
    float closeAfterSeconds = 0.0f;  // 0: stays until closed
  };

  HouseAdsService(Engine& engine, Options options);
  explicit HouseAdsService(Engine& engine) : HouseAdsService(engine, Options{}) {}
  ~HouseAdsService() override;

  void initialize(std::function<void()> onComplete) override;
  std::unique_ptr<Interstitial> createInterstitial(const std::string& adUnitId) override;
  void update() override;

  // How many interstitials were shown.
  int shown() const { return *shown_; }

  // What one interstitial is doing; shared with its close control.
  struct State {
    Interstitial* owner = nullptr;  // cleared when the interstitial is destroyed
    bool loading = false;
    bool loaded = false;
    bool showing = false;
    double shownAt = 0.0;
    Ref<SceneObject> overlay;
  };

 private:
  class House;

  Engine& engine_;
  Options options_;
  AnswerQueue answers_;
  std::vector<std::weak_ptr<State>> live_;
  std::vector<std::shared_ptr<State>> updating_;  // update()'s copy of live_, kept for its storage
  std::shared_ptr<int> shown_ = std::make_shared<int>(0);
};

}  // namespace platform
