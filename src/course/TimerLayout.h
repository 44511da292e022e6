#pragma once
// Lays the level timer out from the width its texts need: the clock icon, the seconds and the
// tenths side by side and centred, with the backdrop spanning them, so a wider number ("81",
// "100") never runs into the icon. Runs after the frame's updates (after the run controller has
// placed the tenths by its own rule).

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

class TimerLayout : public platform::Behaviour {
 public:
  platform::Ref<platform::UiText> seconds;   // "Time Info s"
  platform::Ref<platform::UiText> tenths;    // "Time Info ms"
  platform::Ref<platform::UiRect> icon;      // the clock
  platform::Ref<platform::UiRect> backdrop;  // "Time Element", centred on the timer
  float gap = 3;                             // between the icon, the seconds and the tenths
  float padding = 6;                         // inside the backdrop, left and right

 protected:
  void onLateUpdate() override;
};
