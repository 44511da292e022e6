/*
 * Opens and closes a level panel as a fade with side effects at its ends. Open and Close change
 * the dimmer, tap blocker, camera speed and sound at once and set a target alpha, which onUpdate
 * approaches in unscaled time. The flight and the reserve go off only when the opening fade
 * arrives, whereas Close hands them back at its start if the derived panel asks for it. The
 * activateOnce flag makes opening and closing take turns.
 */
#include "course/LevelPanel.h"

#include <cmath>

#include "course/AdditionalBlackout.h"
#include "course/CameraAnimation.h"
#include "course/FindByType.h"
#include "course/FrameShare.h"
#include "course/SystemKilling.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace {
constexpr float kFadeRate = 0.27f;
constexpr float kOpenDim = 0.57f;

}  // namespace

void LevelPanel::onCreate() {
  flight();
  reserve();
  panelElements.clear();
  if (panel) {
    for (platform::Graphic* g : panel->object().getComponentsInChildren<platform::Graphic>())
      panelElements.emplace_back(g);
  }
  currentAlpha = targetAlpha = 0;
  activateOnce = true;
}

// Callers check the result for null, so a panel also works in a scene without a flight; the same
// goes for reserve.
CameraAnimation* LevelPanel::flight() {
  return findByType(CameraAnimation_, engine());
}

SystemKilling* LevelPanel::reserve() {
  return findByType(SystemKilling_, engine());
}

void LevelPanel::setHandlersCatchTaps(bool catchTaps) {
  for (auto& h : handlers)
    if (h) h->raycastTarget = catchTaps;
}

void LevelPanel::startFade(float target) {
  active = true;
  targetAlpha = target;
}

void LevelPanel::Open() {
  if (!activateOnce) return;
  // Taking turns keeps the speed changes paired: a camera speed of 9 becomes 3 here and 9 again in
  // Close, and a second Open in a row cannot divide it twice.
  activateOnce = false;
  if (AdditionalBlackout* dim = AdditionalBlackout::Instance.get()) dim->StartVisible(kOpenDim);
  if (background) background->setEnabled(true);
  if (panel) panel->object().setActive(true);
  if (screenBlocker) screenBlocker->setActive(true);
  if (CameraAnimation* f = flight()) f->speed /= 3;
  if (audio) audio->play();
  setHandlersCatchTaps(true);
  startFade(1);
}

void LevelPanel::Close() {
  if (activateOnce) return;
  activateOnce = true;
  if (AdditionalBlackout* dim = AdditionalBlackout::Instance.get()) {
    platform::Ref<LevelPanel> self(this);
    dim->StartVisible(0, [self] {
      if (LevelPanel* p = self.get()) p->DeactivateAfterClose();
    });
  } else {
    // Leaves the tidying to onUpdate, which does it once the fade reaches 0; the panel body has to
    // stay active until then.
    closeWithoutDimmer_ = true;
  }
  if (screenBlocker) screenBlocker->setActive(false);
  if (CameraAnimation* f = flight()) {
    f->speed *= 3;
    if (resumesRunOnClose()) f->setEnabled(true);
  }
  if (resumesRunOnClose()) {
    if (SystemKilling* r = reserve()) r->setEnabled(true);
  }
  closing();
  if (audio) audio->play();
  setHandlersCatchTaps(false);
  startFade(0);
}

void LevelPanel::DeactivateAfterClose() {
  if (background) background->setEnabled(false);
  if (panel) panel->object().setActive(false);
}

void LevelPanel::onUpdate() {
  if (!active) return;
  // The camera crawls on until the panel is fully shown: that must not last longer on a slow
  // device.
  currentAlpha = platform::lerp(currentAlpha, targetAlpha,
                                frameShare(kFadeRate, engine().time().unscaledDeltaTime()));
  if (std::abs(currentAlpha - targetAlpha) < 0.01f) {
    active = false;
    currentAlpha = targetAlpha;
    // Tells a finished opening, which aims at 1, from a finished close, which aims at 0.
    if (targetAlpha > 0.995f) {
      if (CameraAnimation* f = flight()) f->setEnabled(false);
      if (SystemKilling* r = reserve()) r->setEnabled(false);
      fullyOpened();
    }
    // Without a dimmer in the scene nothing calls back after a close: tidy up here.
    if (targetAlpha <= 0 && closeWithoutDimmer_) {
      closeWithoutDimmer_ = false;
      DeactivateAfterClose();
    }
  }
  SetAlpha(currentAlpha);
}

void LevelPanel::SetAlpha(float alpha) {
  for (auto& g : panelElements)
    if (g) g->setAlpha(alpha);
  if (pauseButton) pauseButton->setAlpha(1 - alpha);
  if (!panel) return;
  // Both forms meet at scale 1 and y 0 when alpha is 1. At alpha 0.5 the usual one gives 1.1 and
  // -15, the restart close 0.9 and 15.
  const float scale = reloadCloseEnabled ? 0.8f + 0.2f * alpha : 1.2f - 0.2f * alpha;
  panel->setLocalScale({scale, scale, scale});
  panel->anchoredPosition = {0, reloadCloseEnabled ? 30 - 30 * alpha : 30 * alpha - 30};
}
