#pragma once
// The level's dimmer behind the pause and finish panels: clear when the level opens.

#include "course/LevelCover.h"

class AdditionalBlackout : public LevelCover {
 public:
  // The scene's fader (the one created last); empty when the scene has none.
  static platform::Ref<AdditionalBlackout> Instance;

 protected:
  void onCreate() override;
};
