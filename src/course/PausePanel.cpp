/*
 * Adds music control and a restart close to the shared level panel.
 */
#include "course/PausePanel.h"

#include "course/CameraAnimation.h"
#include "platform/core/ComponentRegistry.h"

namespace {
const platform::Registration<PausePanel> registration("PausePanel", [](auto& t) {
  describeLevelPanelFields(t);
  t.operation("CloseForReload", &PausePanel::CloseForReload);
});
}  // namespace

void PausePanel::fullyOpened() {
  if (music) music->setPitch(0);
}

void PausePanel::closing() {
  if (music) music->setPitch(1);
}

void PausePanel::CloseForReload() {
  if (activateOnce) return;
  activateOnce = true;
  if (screenBlocker) screenBlocker->setActive(false);
  if (CameraAnimation* f = flight()) {
    // Open has already divided the speed by 3, so 9 became 3 and now 0.6. The closing hook is not
    // called here: the music pitch and the reserve stay as they are.
    f->speed /= 5;
    f->setEnabled(true);
  }
  if (audio) audio->play();
  reloadCloseEnabled = true;
  setHandlersCatchTaps(false);
  startFade(0);
}
