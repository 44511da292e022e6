/*
 * Waits TimeActive seconds in a routine and then activates ObjectActive; the reference is tested
 * only after the wait, so one that is empty by then gives a warning naming this object.
 */
#include "course/TimePause.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
const platform::Registration<TimePause> registration("TimePause", [](auto& t) {
  t.field("TimeActive", &TimePause::TimeActive);
  t.field("ObjectActive", &TimePause::ObjectActive);
});
}  // namespace

void TimePause::onStart() {
  startRoutine(activateLater(), "activateLater");
}

platform::Routine TimePause::activateLater() {
  co_await platform::waitSeconds(TimeActive);
  if (ObjectActive)
    ObjectActive->setActive(true);
  else
    engine().log().warning("TimePause on " + object().name() + ": no ObjectActive");
}
