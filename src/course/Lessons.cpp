/*
 * Plays lesson steps one at a time through a working copy of the step, whose presence means the
 * overlay is busy. ActivatePart fills that copy or queues the id, and onUpdate takes it through
 * fade-in, hold and fade-out, then starts the queued step.
 */
#include "course/Lessons.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace {
const platform::Registration<Lessons> registration("Lessons", [](auto& t) {
  t.field("parts", &Lessons::parts);
  t.field("elements", &Lessons::elements);
  t.field("lessonText", &Lessons::lessonText);
  t.field("animationSpeed", &Lessons::animationSpeed);
  t.operation("ActivatePart", &Lessons::ActivatePart);
  t.operation("FinishCurrentPart", &Lessons::FinishCurrentPart);
});
}  // namespace

void Lessons::onCreate() {
  currentPartId_ = -1;
  awaitPartForActivate_ = -1;
}

void Lessons::ActivatePart(int id) {
  if (id < 0 || id >= static_cast<int>(parts.size()) || id == currentPartId_) return;
  if (currentPart_) {
    awaitPartForActivate_ = id;
    return;
  }
  currentPartId_ = id;
  currentPart_.emplace(parts[static_cast<std::size_t>(id)]);
  if (lessonText) lessonText->text = currentPart_->text;
}

// Only the hold is cut short: a step still fading in reaches full view first, then fades out.
void Lessons::FinishCurrentPart(int id) {
  if (id == currentPartId_ && currentPart_) currentPart_->timeShow = 0;
}

float Lessons::leadAlpha() const {
  const platform::Graphic* lead = elements.empty() ? nullptr : elements.front().get();
  return lead ? lead->alpha() : 0.0f;
}

void Lessons::fadeTowards(float target) {
  // The clamp keeps a step from overshooting the target. At 0.1, a lead starting from 0 passes
  // 0.99 after 44 updates.
  const float t = std::clamp(animationSpeed, 0.0f, 1.0f);
  for (const auto& e : elements)
    if (platform::Graphic* g = e.get()) g->setAlpha(g->alpha() + (target - g->alpha()) * t);
}

void Lessons::setAlpha(float alpha) {
  for (const auto& e : elements)
    if (platform::Graphic* g = e.get()) g->setAlpha(alpha);
}

void Lessons::onUpdate() {
  if (!currentPart_) return;
  LessonBlockUse& part = *currentPart_;
  if (!part.shown) {
    if (leadAlpha() < 0.99f) {
      fadeTowards(1);
    } else if (part.timeShow > 0) {
      part.timeShow -= engine().time().deltaTime();
    } else {
      part.shown = true;
    }
  }
  // Not an else branch: the fade-out begins in the same update that ends the hold.
  if (part.shown) {
    if (leadAlpha() > 0.05f) {
      fadeTowards(0);
    } else {
      setAlpha(0);
      // Cleared before ActivatePart, which would otherwise find a step still showing and queue the
      // id again.
      currentPart_.reset();
      if (awaitPartForActivate_ >= 0) {
        const int next = awaitPartForActivate_;
        ActivatePart(next);
        awaitPartForActivate_ = -1;
      }
    }
  }
}
