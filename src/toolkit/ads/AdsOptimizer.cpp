/*
 * Decides at each occasion whether to load, by counting down a number in the settings and
 * refilling it from a stored period. CanLoadAd first lets CheckNoInternetUser adjust the period,
 * then either spends one occasion or grants the load and refills the count. Both numbers are kept
 * in the settings, whereas ActiveAnalyze is set anew for each optimizer.
 */
#include "toolkit/ads/AdsOptimizer.h"

#include "names/SaveKeys.h"
#include "platform/core/Log.h"
#include "platform/storage/Settings.h"

namespace Updated::Scripts::AdsModule {

AdsOptimizer::AdsOptimizer(platform::Settings& settings, platform::Log& log,
                           std::function<bool()> internetReachable)
    : settings_(settings), log_(log), internetReachable_(std::move(internetReachable)) {
  ActiveAnalyze = internetReachable_ && internetReachable_();
}

int AdsOptimizer::GetCount() const {
  return settings_.getInt(names::key::AdsCount, names::key::AdsCountDefault);
}

int AdsOptimizer::GetCountStandard() const {
  return settings_.getInt(names::key::AdsCountStandart, names::key::AdsCountStandartDefault);
}

void AdsOptimizer::DecreaseCount() {
  settings_.setInt(names::key::AdsCount, GetCount() - 1);
}

void AdsOptimizer::DecreaseCountStandard() {
  settings_.setInt(names::key::AdsCountStandart, GetCountStandard() - 1);
}

void AdsOptimizer::ResetCount() {
  settings_.setInt(names::key::AdsCount, GetCountStandard());
}

void AdsOptimizer::CheckNoInternetUser() {
  if (ActiveAnalyze && !(internetReachable_ && internetReachable_())) {
    settings_.setInt(names::key::AdsCountStandart, maxShowsCount);
    // Clearing the flag makes this happen once per optimizer and also stops CanLoadAd from
    // shortening the new period.
    ActiveAnalyze = false;
  }
}

bool AdsOptimizer::CanLoadAd() {
  CheckNoInternetUser();
  // A stored count of 4 gives n = 3, 2, 1, all refused, then 0, which is granted. A count of 1 or
  // less is granted at once.
  const int n = GetCount() - 1;
  bool answer = false;
  if (n > 0) {
    DecreaseCount();
  } else {
    answer = true;
    // The period shrinks before the refill, so a period of 4 refills the count with 3.
    if (GetCountStandard() > minShowsCount && ActiveAnalyze) DecreaseCountStandard();
    ResetCount();
  }
  log_.info("Analyzer: current shows count: " + std::to_string(n));
  log_.info(std::string("Analyzer: result: ") + (answer ? "True" : "False"));
  return answer;
}

}  // namespace Updated::Scripts::AdsModule
