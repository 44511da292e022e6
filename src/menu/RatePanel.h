#pragma once
// The game's own rating panel: opening dims the screen to 77 % through the menu's cover, plays a
// sound and fades its content in while it shrinks from 1.2 to 1 and slides up 30 units; closing
// reverses that and deactivates the content once the cover is clear again.

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

class RatePanel : public platform::Behaviour {
 public:
  platform::Ref<platform::UiImage> background;
  platform::Ref<platform::UiRect> panel;
  platform::Ref<platform::AudioSource> audio;

  void Open();
  void Close();
  void DeactivateAfterClose();
  void SetAlpha(float alpha);

  float currentAlpha() const { return currentAlpha_; }
  bool animating() const { return active_; }

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void collectElements();

  std::vector<platform::Ref<platform::Graphic>> panelElements_;
  float currentAlpha_ = 0, targetAlpha_ = 0;
  bool active_ = false;
};
