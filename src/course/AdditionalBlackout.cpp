/*
 * Publishes the newest cover through the static Instance as it is created, and sets it up at 0.
 */
#include "course/AdditionalBlackout.h"

#include "platform/core/ComponentRegistry.h"

platform::Ref<AdditionalBlackout> AdditionalBlackout::Instance;

namespace {
const platform::Registration<AdditionalBlackout> registration("AdditionalBlackout", [](auto& t) {
  describeLevelCoverFields(t);
});
}  // namespace

void AdditionalBlackout::onCreate() {
  Instance = this;
  setUp(0);
}
