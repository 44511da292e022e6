#pragma once
// The interstitial show-count policy, kept in the settings store. At first every occasion loads a
// new advertisement; once the connection has been seen to drop during a run of the app that
// began online, the period becomes four occasions, and later runs that begin online bring it down
// by one per load. "AdsCount" counts the occasions left until the next load (the current one
// included), "AdsCountStandart" holds the period.

#include <functional>
#include <string>

namespace platform {
class Log;
class Settings;
}  // namespace platform

namespace Updated::Scripts::AdsModule {

class AdsOptimizer {
 public:
  static constexpr int minShowsCount = 1;
  static constexpr int maxShowsCount = 4;

  // `internetReachable` tells whether the platform reaches the internet (carrier data or local
  // network) now; it is asked at construction and at every occasion.
  AdsOptimizer(platform::Settings& settings, platform::Log& log,
               std::function<bool()> internetReachable);

  // The policy is still watching for a lost connection in this process.
  bool ActiveAnalyze = false;

  int GetCount() const;
  int GetCountStandard() const;
  void DecreaseCount();
  void DecreaseCountStandard();
  void ResetCount();
  void CheckNoInternetUser();
  // One occasion: whether a new advertisement may be loaded now.
  bool CanLoadAd();

 private:
  platform::Settings& settings_;
  platform::Log& log_;
  std::function<bool()> internetReachable_;
};

}  // namespace Updated::Scripts::AdsModule
