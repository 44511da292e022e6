#pragma once
// The pause panel of a reserve level. Fully shown, it has stopped the flight, the reserve and the
// music's playback (the global time scale is left alone); closing gives them back. The restart
// close lets the camera crawl on at a fifth more of its speed while the panel leaves and the
// scene loader reloads the level.

#include "course/LevelPanel.h"

class PausePanel : public LevelPanel {
 public:
  void CloseForReload();

 protected:
  bool resumesRunOnClose() const override { return true; }
  void fullyOpened() override;
  void closing() override;
};
