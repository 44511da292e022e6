#include "course/LevelCover.h"

#include <utility>

#include "platform/core/SceneObject.h"

void LevelCover::setUp(float alpha) {
  screen = object().getComponent<platform::UiImage>();
  fade_.reset(alpha);
  SetupAlpha(alpha);
  if (alpha > 0) fade_.start(0, nullptr);
}

void LevelCover::onUpdate() {
  if (fade_.step(speed)) SetupAlpha(fade_.process);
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
