#pragma once
// The level's cover for leaving it: opaque when the level opens, then fading in; a scene load
// from the level fades it to opaque first and loads from the callback.

#include "course/LevelCover.h"

class GameBlackout : public LevelCover {
 public:
  // The scene's fader (the one created last); empty when the scene has none.
  static platform::Ref<GameBlackout> Instance;

 protected:
  void onCreate() override;
};
