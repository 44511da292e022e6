#pragma once
// The persistent interstitial-ads module, one per process (per engine): it shows an advertisement
// at the moments the game offers one and loads the next one five seconds later, as the show-count
// policy (AdsOptimizer) allows. The first occasion of a run never shows anything; it leads to the
// first load.
//
// Callers check Instance() and start the show routine on the module itself, so it survives a
// scene change:  if (auto* ads = AdsModule::Instance()) ads->ShowInterstitial();
//
// The ad unit identifier is per-scene data; left empty it comes from the setting
// "InterstitialAdUnitId" (names::key::InterstitialAdUnitId, with its default).

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/services/AdsService.h"
#include "toolkit/ads/AdsOptimizer.h"

class AdsModule : public platform::Behaviour {
 public:
  std::string interstitialAdUnitId;

  // The live module, or null.
  static AdsModule* Instance() { return instance_.get(); }

  // Waits 0.5 s of game time, shows the loaded advertisement if there is one, then (re)starts
  // the reload routine.
  platform::Routine ShowInterstitialWithTimer();
  // Starts ShowInterstitialWithTimer on this module.
  void ShowInterstitial();
  void InitializeInterstitial();
  void CreateAndLoadAd();
  // Waits 5 s of game time, then InitializeInterstitial.
  platform::Routine DelayToLoadAd();

  // Run state, for tests and reports.
  bool createdAdsRequest() const { return createdAdsRequest_; }
  const platform::Interstitial* interstitial() const { return interstitialInt.get(); }
  Updated::Scripts::AdsModule::AdsOptimizer* optimizer() const { return adsOptimizer.get(); }

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  platform::AdsService* sdk() const;

  static inline platform::Ref<AdsModule> instance_;
  // Owned by the one live module (the engine's services must outlive every advertisement).
  std::unique_ptr<platform::Interstitial> interstitialInt;
  std::optional<platform::AdRequest> requestInt;
  std::unique_ptr<Updated::Scripts::AdsModule::AdsOptimizer> adsOptimizer;
  bool createdAdsRequest_ = false;
  platform::RoutineHandle reload_;
};
