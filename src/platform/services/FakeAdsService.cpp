/*
 * An ads service that shows nothing: it counts calls and answers loads as loadAnswer says. Each
 * interstitial shares a State with the service, which holds it weakly in live_; update() answers
 * pending loads and closeShown() ends the showing ones.
 */
#include "platform/services/FakeAdsService.h"

#include <algorithm>

namespace platform {

class FakeAdsService::Fake : public Interstitial {
 public:
  Fake(const std::string& id, std::shared_ptr<Counts> counts)
      : Interstitial(id), counts_(std::move(counts)), state_(std::make_shared<State>()) {
    state_->owner = this;
  }
  ~Fake() override {
    // A State may outlive its interstitial while update() or closeShown() holds it; the null owner
    // stops further callbacks.
    state_->owner = nullptr;
    ++counts_->destroyed;
  }
  void load(const AdRequest&) override {
    ++counts_->loads;
    state_->pending = true;
  }
  bool isLoaded() const override { return state_->loaded; }
  bool showing() const override { return state_->showing; }
  void show() override {
    // Showing uses up the load, so another show() needs a new load() and its answer first.
    if (!state_->loaded || state_->showing) return;
    state_->loaded = false;
    state_->showing = true;
    ++counts_->shows;
  }
  const std::shared_ptr<State>& state() const { return state_; }

 private:
  std::shared_ptr<Counts> counts_;
  std::shared_ptr<State> state_;
};

void FakeAdsService::initialize(std::function<void()> onComplete) {
  ++counts_->initialized;
  answers_.post(std::move(onComplete));
}

std::unique_ptr<Interstitial> FakeAdsService::createInterstitial(const std::string& adUnitId) {
  ++counts_->created;
  counts_->adUnitIds.push_back(adUnitId);
  auto fake = std::make_unique<Fake>(adUnitId, counts_);
  live_.push_back(fake->state());
  return fake;
}

void FakeAdsService::update() {
  answers_.deliver();
  live_.erase(std::remove_if(live_.begin(), live_.end(),
                             [](const std::weak_ptr<State>& w) { return w.expired(); }),
              live_.end());
  // Callbacks may create or destroy interstitials, so the loop runs over its own strong
  // references, not live_.
  std::vector<std::shared_ptr<State>> states;
  for (const auto& w : live_) {
    if (auto s = w.lock()) states.push_back(std::move(s));
  }
  for (const auto& s : states) {
    if (!s->pending || loadAnswer == LoadAnswer::Never) continue;
    // Cleared before the callback, so a load() made inside it stays pending for the next update().
    // Two loads before one update() count as 2 but get one answer.
    s->pending = false;
    if (loadAnswer == LoadAnswer::Succeed) {
      s->loaded = true;
      if (s->owner && s->owner->onLoaded) s->owner->onLoaded();
    } else if (s->owner && s->owner->onFailedToLoad) {
      s->owner->onFailedToLoad(failure);
    }
  }
}

void FakeAdsService::closeShown() {
  std::vector<std::shared_ptr<State>> states;
  for (const auto& w : live_) {
    if (auto s = w.lock()) states.push_back(std::move(s));
  }
  for (const auto& s : states) {
    if (!s->showing) continue;
    // Cleared first, so onClosed already sees showing() as false.
    s->showing = false;
    if (s->owner && s->owner->onClosed) s->owner->onClosed();
  }
}

}  // namespace platform
