/*
 * Runs interstitials as overlay panels whose state is shared between the interstitial, the service
 * and the close control. A load only raises a flag; update() turns it into a loaded panel and
 * later checks whether a showing one must close. The close control and update() both end in
 * closeHouse(), so the owner hears of a closing in one way.
 */
#include "platform/services/HouseAdsService.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

namespace platform {

namespace {

// Takes the panel off the screen and tells the owner.
void closeHouse(HouseAdsService::State& state) {
  if (!state.showing) return;
  // Cleared before the callback, so a second close request for the same showing returns above and
  // onClosed runs once.
  state.showing = false;
  if (SceneObject* overlay = state.overlay.get()) overlay->destroy();
  state.overlay.reset();
  if (state.owner && state.owner->onClosed) state.owner->onClosed();
}

}  // namespace

class HouseAdsService::House : public Interstitial {
 public:
  House(Engine& engine, const Options& options, const std::string& adUnitId,
        std::shared_ptr<int> shown)
      : Interstitial(adUnitId),
        engine_(engine),
        options_(options),
        shown_(std::move(shown)),
        state_(std::make_shared<State>()) {
    state_->owner = this;
  }
  ~House() override {
    // The state can outlive this object while update() holds its copy; a null owner stops
    // callbacks into it. Destroying a showing interstitial removes its panel without calling
    // onClosed.
    state_->owner = nullptr;
    if (SceneObject* overlay = state_->overlay.get()) overlay->destroy();
  }

  void load(const AdRequest&) override {
    if (!state_->showing) state_->loading = true;
  }
  bool isLoaded() const override { return state_->loaded; }
  bool showing() const override { return state_->showing; }

  void show() override {
    if (!state_->loaded || state_->showing) return;
    // One load pays for one show; the next show needs another load.
    state_->loaded = false;
    state_->showing = true;
    state_->shownAt = engine_.time().unscaledTime();
    OverlayLayout setup;
    setup.name = "House Interstitial";
    setup.title = options_.title;
    setup.body = options_.body;
    // Held weakly so the panel's close control doesn't keep the state alive; once the state is
    // gone, a press does nothing.
    std::weak_ptr<State> weak = state_;
    SceneObject& overlay = ServiceOverlay::build(engine_, setup, [weak] {
      if (auto s = weak.lock()) closeHouse(*s);
    });
    state_->overlay = Ref<SceneObject>(overlay);
    ++*shown_;
    engine_.log().info("House ad: shown for " + adUnitId());
  }

  const std::shared_ptr<State>& state() const { return state_; }

 private:
  Engine& engine_;
  Options options_;
  std::shared_ptr<int> shown_;
  std::shared_ptr<State> state_;
};

HouseAdsService::HouseAdsService(Engine& engine, Options options)
    : engine_(engine), options_(std::move(options)) {}

HouseAdsService::~HouseAdsService() = default;

void HouseAdsService::initialize(std::function<void()> onComplete) {
  answers_.post(std::move(onComplete));
}

std::unique_ptr<Interstitial> HouseAdsService::createInterstitial(const std::string& adUnitId) {
  auto house = std::make_unique<House>(engine_, options_, adUnitId, shown_);
  live_.push_back(house->state());
  return house;
}

void HouseAdsService::update() {
  answers_.deliver();
  const Input* input = engine_.module<Input>();
  const bool back = input && input->keyDown(Key::Escape);
  const double now = engine_.time().unscaledTime();
  // Copied: answering may create or destroy interstitials. The copy's storage is kept between
  // frames (taken out while in use, should an answer come back here).
  std::vector<std::shared_ptr<State>> states = std::move(updating_);
  states.clear();
  for (const std::weak_ptr<State>& w : live_) {
    if (auto s = w.lock()) states.push_back(std::move(s));
  }
  live_.erase(std::remove_if(live_.begin(), live_.end(),
                             [](const std::weak_ptr<State>& w) { return w.expired(); }),
              live_.end());
  for (const std::shared_ptr<State>& s : states) {
    if (s->loading) {
      s->loading = false;
      s->loaded = true;
      if (s->owner && s->owner->onLoaded) s->owner->onLoaded();
    }
    if (s->showing) {
      // The panel can vanish without its close control, and the owner must still be told.
      const bool gone = !s->overlay;
      // With closeAfterSeconds at 5 and shownAt at 12.0, the panel closes at the first update
      // where now is 17.0 or more.
      const bool timedOut =
          options_.closeAfterSeconds > 0.0f && now - s->shownAt >= options_.closeAfterSeconds;
      if (gone || back || timedOut) closeHouse(*s);
    }
  }
  // Drops the strong references but keeps the capacity; left in place, they would stop the entries
  // in live_ from expiring.
  states.clear();
  updating_ = std::move(states);
}

}  // namespace platform
