/*
 * Drives one fade value and spreads it over the cover image, the music volume and the loading
 * line. StartVisible sets the target and the rate, onUpdate steps the fade and hands the new value
 * to SetupAlpha, and SetupLoadingText applies the current value without waiting for a step.
 */
#include "course/ScreenBlackoutControl.h"

#include <utility>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

platform::Ref<ScreenBlackoutControl> ScreenBlackoutControl::Instance;

namespace {
const platform::Registration<ScreenBlackoutControl> registration(
    "ScreenBlackoutControl", [](auto& t) {
      t.field("speed", &ScreenBlackoutControl::speed);
      t.field("screen", &ScreenBlackoutControl::screen);
      t.field("music", &ScreenBlackoutControl::music);
      t.field("loadingText", &ScreenBlackoutControl::loadingText);
    });
}  // namespace

void ScreenBlackoutControl::onCreate() {
  Instance = this;
  // Must come before SetupLoadingText, which applies this value: the cover is opaque and the music
  // silent before the fade to 0 starts.
  fade_.reset(1);
  SetupLoadingText(false, "");
  fade_.start(0, nullptr);
  actualSpeed_ = speed * 2;
}

void ScreenBlackoutControl::onUpdate() {
  if (fade_.step(actualSpeed_)) SetupAlpha(fade_.process);
}

void ScreenBlackoutControl::StartVisible(float alpha, float animationSpeed,
                                         std::function<void()> finishedProcessAction) {
  // Computed from the base speed, so multipliers of successive calls do not build up: speed 0.1
  // with animationSpeed 3 gives 0.3 whatever came before.
  actualSpeed_ = speed * animationSpeed;
  fade_.start(alpha, std::move(finishedProcessAction));
}

void ScreenBlackoutControl::SetupLoadingText(bool activity, const std::string& text) {
  if (platform::UiText* line = loadingText.get()) {
    line->setEnabled(activity);
    line->text = text;
  }
  SetupAlpha(fade_.process);
}

void ScreenBlackoutControl::SetupAlpha(float alpha) {
  if (platform::AudioSource* source = music.get()) source->setVolume(1 - alpha);
  if (platform::UiImage* image = screen.get()) image->setAlpha(alpha);
  if (platform::UiText* line = loadingText.get()) line->setAlpha(alpha);
}

bool ScreenBlackoutControl::Visible() const {
  const platform::UiImage* image = screen.get();
  return image && image->alpha() > 0.01f;
}
