#pragma once
// An information panel of the menu scene, shown over the menu's cover: it fades in while settling
// from 1.2 times its size and 30 units below into place, and fades out the same way. Open and
// Close are bound to buttons; opening again while open simply fades in again.

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

class InfoPanel : public platform::Behaviour {
 public:
  // Level data.
  platform::Ref<platform::UiImage> background;
  platform::Ref<platform::UiRect> panel;
  platform::Ref<platform::AudioSource> audio;

  // The panel created last; empty when the scene has none.
  static platform::Ref<InfoPanel> Instance;

  void Open();
  void Close();
  // The cover's callback after a close: the panel body goes off.
  void DeactivateAfterClose();
  void SetAlpha(float alpha);

  // Run state.
  float currentAlpha = 0;
  float targetAlpha = 0;
  bool active = false;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  std::vector<platform::Ref<platform::Graphic>> panelElements;
};
