/*
 * Forwards a tap to ActivatePart with the lessonId from the level data, so different objects can
 * ask for different steps.
 */
#include "course/TouchAndActivateNewLesson.h"

#include "platform/core/ComponentRegistry.h"

namespace {
const platform::Registration<TouchAndActivateNewLesson> registration(
    "TouchAndActivateNewLesson", [](auto& t) {
      t.field("lessons", &TouchAndActivateNewLesson::lessons);
      t.field("lessonId", &TouchAndActivateNewLesson::lessonId);
    });
}  // namespace

void TouchAndActivateNewLesson::onTapped() {
  if (Lessons* l = lessons.get()) l->ActivatePart(lessonId);
}
