/*
 * Sorts each URL into opened or refused by the filter's verdict, and logs it when a log function
 * was given.
 */
#include "platform/services/FakeUrlOpener.h"

#include "platform/services/UrlFilter.h"

namespace platform {

bool FakeUrlOpener::open(const std::string& url) {
  // An empty reason means accepted.
  const std::string why = UrlFilter::refusal(url);
  if (!why.empty()) {
    refused_.push_back(url);
    if (log_) log_("UrlOpener: refused '" + UrlFilter::printable(url) + "': " + why);
    return false;
  }
  opened_.push_back(url);
  if (log_) log_("UrlOpener: would open " + url);
  return true;
}

}  // namespace platform
