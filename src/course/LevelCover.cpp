/*
 * Drives a cover image from a fade: onUpdate advances the fade and copies its alpha to the image,
 * which blocks taps while visible.
 */
#include "course/LevelCover.h"

#include <utility>

#include "course/FrameShare.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

void LevelCover::setUp(float alpha) {
  screen = object().getComponent<platform::UiImage>();
  fade_.reset(alpha);
  SetupAlpha(alpha);
  // A cover set up at 0.5 starts clearing at once; one set up at 0 waits for StartVisible.
  if (alpha > 0) fade_.start(0, nullptr);
}

void LevelCover::onUpdate() {
  // Running time, not game time: a cover also fades while a level is frozen.
  if (fade_.step(frameShare(speed, engine().time().unscaledDeltaTime()))) SetupAlpha(fade_.process);
}

void LevelCover::StartVisible(float alpha, std::function<void()> finishedProcessAction) {
  fade_.start(alpha, std::move(finishedProcessAction));
}

void LevelCover::SetupAlpha(float alpha) {
  if (platform::UiImage* image = screen.get()) {
    image->setAlpha(alpha);
    image->raycastTarget = alpha > 0.01f;
  }
}
