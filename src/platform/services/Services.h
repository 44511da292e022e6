#pragma once
// The outside services as one engine module: the URL opener, network reachability, the ads
// service, the games services and the review service. It starts with the local implementations
// (a headless run gets a URL opener that only logs, so tests never start a browser); tests and
// the harness swap in others. Answers of the services are delivered once per frame, at the
// start of the frame (add this module after Input, so the Back key of this frame closes panels).
//
//   auto* services = engine().module<platform::Services>();
//   if (services) services->urlOpener().open("https://example.org/");

#include <memory>

#include "platform/core/EngineModule.h"
#include "platform/services/AdsService.h"
#include "platform/services/GamesServices.h"
#include "platform/services/Reachability.h"
#include "platform/services/ReviewService.h"
#include "platform/services/UrlOpener.h"

namespace platform {

class Engine;

class Services : public EngineModule {
 public:
  explicit Services(Engine& engine);
  ~Services() override;

  UrlOpener& urlOpener() { return *urlOpener_; }
  Reachability& reachability() { return *reachability_; }
  AdsService& ads() { return *ads_; }
  GamesServices& gamesServices() { return *games_; }
  ReviewService& review() { return *review_; }

  // Replacements (null keeps the current one).
  void setUrlOpener(std::unique_ptr<UrlOpener> opener);
  void setReachability(std::unique_ptr<Reachability> reachability);
  void setAds(std::unique_ptr<AdsService> ads);
  void setGamesServices(std::unique_ptr<GamesServices> games);
  void setReview(std::unique_ptr<ReviewService> review);

  void beginFrame() override;

 private:
  std::unique_ptr<UrlOpener> urlOpener_;
  std::unique_ptr<Reachability> reachability_;
  std::unique_ptr<AdsService> ads_;
  std::unique_ptr<GamesServices> games_;
  std::unique_ptr<ReviewService> review_;
};

}  // namespace platform
