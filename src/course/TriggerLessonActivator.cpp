/*
 * Keeps no state between entries, so whatever collider comes in, partId is sent to
 * Lessons::ActivatePart again, even for a repeated entry.
 */
#include "course/TriggerLessonActivator.h"

#include "platform/core/ComponentRegistry.h"

namespace {
const platform::Registration<TriggerLessonActivator> registration(
    "TriggerLessonActivator", [](auto& t) {
      t.field("lessons", &TriggerLessonActivator::lessons);
      t.field("partId", &TriggerLessonActivator::partId);
    });
}  // namespace

void TriggerLessonActivator::onTriggerEnter(platform::Collider& /*other*/) {
  if (Lessons* l = lessons.get()) l->ActivatePart(partId);
}
