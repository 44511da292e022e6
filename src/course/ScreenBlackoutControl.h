#pragma once
// The menu scene's cover: opaque when the scene opens, fading in at twice its speed. It dims the
// menu behind its panels and fades to black with the entered level's name before a level opens.
// The menu music's volume follows the cover (1 − alpha) and the loading line's alpha follows it.

#include <functional>
#include <string>

#include "course/CoverFade.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

class ScreenBlackoutControl : public platform::Behaviour {
 public:
  // The scene's fader (the one created last); empty when the scene has none.
  static platform::Ref<ScreenBlackoutControl> Instance;

  float speed = 0.1f;  // share of the remaining gap closed per frame, before the multiplier
  platform::Ref<platform::UiImage> screen;
  platform::Ref<platform::AudioSource> music;
  platform::Ref<platform::UiText> loadingText;

  // Fades to `alpha` at `speed` × `animationSpeed`; the callback (may be empty) replaces a
  // pending one.
  void StartVisible(float alpha, float animationSpeed,
                    std::function<void()> finishedProcessAction = {});
  // Shows or hides the loading line with `text` and re-applies the current alpha at once.
  void SetupLoadingText(bool activity, const std::string& text);
  // Applies an alpha at once to the music, the cover and the loading line.
  void SetupAlpha(float alpha);
  // The cover is showing (its alpha is above 0.01).
  bool Visible() const;
  float alpha() const { return fade_.process; }
  bool fading() const { return fade_.active; }

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  CoverFade fade_;
  float actualSpeed_ = 0;
};
