/*
 * Owns the five outside services and passes the frame on to those that deliver something. The
 * constructor picks an implementation for each from the build platform and the engine options, and
 * the setters exchange one later. An exchange destroys the old service at once, so a reference
 * taken earlier from an accessor must not be used after it.
 */
#include "platform/services/Services.h"

#include "platform/core/Engine.h"
#include "platform/services/BrowserReachability.h"
#include "platform/services/BrowserUrlOpener.h"
#include "platform/services/FakeUrlOpener.h"
#include "platform/services/HouseAdsService.h"
#include "platform/services/InterfaceReachability.h"
#include "platform/services/LocalGamesServices.h"
#include "platform/services/LocalReviewService.h"
#include "platform/services/SystemUrlOpener.h"

namespace platform {

Services::Services(Engine& engine) {
  // Holds the engine by reference, so the engine must outlive the openers that keep this function.
  auto log = [&engine](const std::string& line) { engine.log().info(line); };
  if (engine.options().headless) {
    urlOpener_ = std::make_unique<FakeUrlOpener>(log);
  } else {
#ifdef __EMSCRIPTEN__
    urlOpener_ = std::make_unique<BrowserUrlOpener>(log);
#else
    urlOpener_ = std::make_unique<SystemUrlOpener>(log);
#endif
  }
#ifdef __EMSCRIPTEN__
  reachability_ = std::make_unique<BrowserReachability>();
#else
  reachability_ = std::make_unique<InterfaceReachability>();
#endif
  ads_ = std::make_unique<HouseAdsService>(engine);
  // Without a data folder the path stays empty and the boards live in memory; joining anyway would
  // give a file relative to the working directory.
  const std::filesystem::path folder = engine.options().dataFolder;
  games_ = std::make_unique<LocalGamesServices>(
      engine, folder.empty() ? std::filesystem::path() : folder / "leaderboards.json");
  review_ = std::make_unique<LocalReviewService>();
}

Services::~Services() = default;

void Services::setUrlOpener(std::unique_ptr<UrlOpener> opener) {
  // Ignoring null keeps the pointer set, which the accessors and beginFrame() rely on when they
  // dereference it unchecked.
  if (opener) urlOpener_ = std::move(opener);
}
void Services::setReachability(std::unique_ptr<Reachability> reachability) {
  if (reachability) reachability_ = std::move(reachability);
}
void Services::setAds(std::unique_ptr<AdsService> ads) {
  if (ads) ads_ = std::move(ads);
}
void Services::setGamesServices(std::unique_ptr<GamesServices> games) {
  if (games) games_ = std::move(games);
}
void Services::setReview(std::unique_ptr<ReviewService> review) {
  if (review) review_ = std::move(review);
}

void Services::beginFrame() {
  urlOpener_->update();
  ads_->update();
  games_->update();
  review_->update();
}

}  // namespace platform
