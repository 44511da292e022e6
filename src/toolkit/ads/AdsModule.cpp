/*
 * Keeps one ads module alive across scenes and runs its cycle: show what is loaded, wait, then ask
 * AdsOptimizer whether to replace it. onCreate settles which instance lives, and onStart builds
 * the optimizer and a first interstitial that is not loaded. After that, ShowInterstitial drives
 * the chain through the two timed routines to CreateAndLoadAd. createdAdsRequest_ records that a
 * load was asked for, not that it finished, so the show step also checks isLoaded.
 */
#include "toolkit/ads/AdsModule.h"

#include "names/SaveKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/services/Services.h"
#include "platform/storage/Settings.h"

namespace {
const platform::Registration<AdsModule> registration("AdsModule", [](auto& t) {
  t.field("interstitialAdUnitId", &AdsModule::interstitialAdUnitId);
  t.operation("ShowInterstitial", &AdsModule::ShowInterstitial);
  t.operation("ShowInterstitialWithTimer", &AdsModule::ShowInterstitialWithTimer);
  t.operation("DelayToLoadAd", &AdsModule::DelayToLoadAd);
});
}  // namespace

void AdsModule::onCreate() {
  AdsModule* live = instance_.get();
  // A second module in the same engine removes itself, while an instance belonging to another
  // engine is simply replaced as the live one.
  if (live && live != this && &live->engine() == &engine()) {
    object().destroy();
    return;
  }
  object().dontDestroyOnLoad();
  instance_ = platform::Ref<AdsModule>(this);
  if (interstitialAdUnitId.empty())
    interstitialAdUnitId = engine().settings().getString(names::key::InterstitialAdUnitId,
                                                         names::key::InterstitialAdUnitIdDefault);
}

void AdsModule::onDestroy() {
  interstitialInt.reset();
  // A duplicate being destroyed must not clear the reference to the live module.
  if (instance_.get() == this) instance_.reset();
}

platform::AdsService* AdsModule::sdk() const {
  auto* services = engine().module<platform::Services>();
  return services ? &services->ads() : nullptr;
}

void AdsModule::onStart() {
  // A duplicate turned away in onCreate must not initialize the service or create an advertisement
  // of its own.
  if (object().destroyPending()) return;
  platform::AdsService* ads = sdk();
  if (ads) ads->initialize([] {});
  platform::Engine& e = engine();
  adsOptimizer =
      std::make_unique<Updated::Scripts::AdsModule::AdsOptimizer>(e.settings(), e.log(), [&e] {
        // Services are looked up at each call, and their absence counts as being offline.
        auto* services = e.module<platform::Services>();
        return services && services->reachability().reachable();
      });
  // Not loaded: the first occasion only leads to the first load.
  if (ads) interstitialInt = ads->createInterstitial(interstitialAdUnitId);
}

platform::Routine AdsModule::ShowInterstitialWithTimer() {
  co_await platform::waitSeconds(0.5);
  engine().log().info("Ads: Before show");
  if (createdAdsRequest_ && interstitialInt && interstitialInt->isLoaded()) {
    interstitialInt->show();
    engine().log().info("Ads: Showed");
  }
  // A show during the reload wait starts that wait over: shows begun at 0 s and 3 s give one
  // reload, at 8.5 s.
  stopRoutine(reload_);
  reload_ = startRoutine(DelayToLoadAd(), "DelayToLoadAd");
}

void AdsModule::ShowInterstitial() {
  startRoutine(ShowInterstitialWithTimer(), "ShowInterstitialWithTimer");
}

platform::Routine AdsModule::DelayToLoadAd() {
  co_await platform::waitSeconds(5.0);
  InitializeInterstitial();
}

void AdsModule::InitializeInterstitial() {
  // CanLoadAd changes the stored counts, so ask it once per occasion. When it refuses, the present
  // interstitial is kept and can still be shown if loaded.
  if (!adsOptimizer || !adsOptimizer->CanLoadAd()) return;
  engine().log().info("Ads: Try load new");
  interstitialInt.reset();  // destroyed through the service's object
  createdAdsRequest_ = false;
  CreateAndLoadAd();
}

void AdsModule::CreateAndLoadAd() {
  platform::AdsService* ads = sdk();
  if (!ads) return;
  interstitialInt = ads->createInterstitial(interstitialAdUnitId);
  requestInt = platform::AdRequest{};
  interstitialInt->load(*requestInt);
  createdAdsRequest_ = true;
}
