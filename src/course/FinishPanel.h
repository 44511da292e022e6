#pragma once
// The level-complete panel of a reserve level: the distance ("{0}m") and a row of lit and unlit
// stars, filled and opened by the finish line; from the crossing on, the level music fades out.
// Closing it never gives the flight and the reserve back: the run has ended.

#include <string>
#include <vector>

#include "course/LevelPanel.h"
#include "platform/ui/UiText.h"

class FinishPanel : public LevelPanel {
 public:
  // Level data.
  platform::Ref<platform::UiText> distance;
  std::vector<platform::Ref<platform::UiImage>> stars;  // star slots, left to right
  std::string starsEnable;                              // lit star sprite
  std::string starsDisable;                             // unlit star sprite

  bool disableMusic = false;  // set by the finish line

  void CloseForReload();
  void SetupInfo(int meters, int starsCount);
  void StartDisableMusic() { disableMusic = true; }
  // One frame of the music fade: volume eases to 0, pitch follows the volume.
  void DisableMusic();

  // "152m".
  static std::string metersText(int meters);

 protected:
  bool resumesRunOnClose() const override { return false; }
  void onUpdate() override;
};
