/*
 * Publishes the newest cover through Instance, where GameLoadLevel finds it, and sets it up at 1.
 */
#include "course/GameBlackout.h"

#include "platform/core/ComponentRegistry.h"

platform::Ref<GameBlackout> GameBlackout::Instance;

namespace {
const platform::Registration<GameBlackout> registration("GameBlackout", [](auto& t) {
  describeLevelCoverFields(t);
});
}  // namespace

void GameBlackout::onCreate() {
  Instance = this;
  setUp(1);
}
