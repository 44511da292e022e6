/*
 * Forwards a tap to FinishCurrentPart with the lessonId from the level data; with an empty lessons
 * reference the tap does nothing.
 */
#include "course/TouchAndFinishLessonAction.h"

#include "platform/core/ComponentRegistry.h"

namespace {
const platform::Registration<TouchAndFinishLessonAction> registration(
    "TouchAndFinishLessonAction", [](auto& t) {
      t.field("lessons", &TouchAndFinishLessonAction::lessons);
      t.field("lessonId", &TouchAndFinishLessonAction::lessonId);
    });
}  // namespace

void TouchAndFinishLessonAction::onTapped() {
  if (Lessons* l = lessons.get()) l->FinishCurrentPart(lessonId);
}
