/*
 * Fades an information panel in and out along with the scene's screen cover. Open and Close set a
 * target alpha and raise the active flag; onUpdate then moves the current alpha towards the
 * target, and SetAlpha turns it into transparency, size and position. After a close the panel body
 * is switched off by the cover's callback, or by onUpdate when there is no cover.
 */
#include "course/InfoPanel.h"

#include <cmath>

#include "course/ScreenBlackoutControl.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace {
const platform::Registration<InfoPanel> registration("InfoPanel", [](auto& t) {
  t.field("background", &InfoPanel::background);
  t.field("panel", &InfoPanel::panel);
  t.field("audio", &InfoPanel::audio);
  t.state("currentAlpha", &InfoPanel::currentAlpha);
  t.state("targetAlpha", &InfoPanel::targetAlpha);
  t.state("active", &InfoPanel::active);
  t.operation("Open", &InfoPanel::Open);
  t.operation("Close", &InfoPanel::Close);
  t.operation("DeactivateAfterClose", &InfoPanel::DeactivateAfterClose);
  t.operation("SetAlpha", &InfoPanel::SetAlpha);
});

constexpr float kFadeRate = 0.27f;
constexpr float kDim = 0.77f;
constexpr float kCoverSpeed = 2;

}  // namespace

platform::Ref<InfoPanel> InfoPanel::Instance;

void InfoPanel::onCreate() {
  Instance = platform::Ref<InfoPanel>(this);
  panelElements.clear();
  if (panel) {
    // The graphics are gathered once, so one added under the panel later does not fade with it.
    for (platform::Graphic* g : panel->object().getComponentsInChildren<platform::Graphic>())
      panelElements.emplace_back(g);
  }
  currentAlpha = targetAlpha = 0;
  SetAlpha(0);
}

void InfoPanel::Open() {
  if (ScreenBlackoutControl* cover = ScreenBlackoutControl::Instance.get())
    cover->StartVisible(kDim, kCoverSpeed);
  if (background) background->setEnabled(true);
  if (panel) panel->object().setActive(true);
  if (audio) audio->play();
  active = true;
  targetAlpha = 1;
}

void InfoPanel::Close() {
  if (ScreenBlackoutControl* cover = ScreenBlackoutControl::Instance.get()) {
    // The callback may run after the panel is gone, so it holds a reference it can check instead
    // of a bare this.
    platform::Ref<InfoPanel> self(this);
    cover->StartVisible(0, kCoverSpeed, [self] {
      if (InfoPanel* p = self.get()) p->DeactivateAfterClose();
    });
  }
  if (background) background->setEnabled(false);
  if (audio) audio->play();
  active = true;
  targetAlpha = 0;
}

void InfoPanel::DeactivateAfterClose() {
  if (panel) panel->object().setActive(false);
}

void InfoPanel::onUpdate() {
  if (!active) return;
  // Each update closes 27% of the remaining gap, whatever the frame time: from 0 towards 1 it
  // gives 0.27, then about 0.467. The gap drops below 0.01 on the 15th update, and the snap to the
  // target ends the fade.
  currentAlpha = platform::lerp(currentAlpha, targetAlpha, kFadeRate);
  if (std::abs(currentAlpha - targetAlpha) < 0.01f) {
    currentAlpha = targetAlpha;
    active = false;
    // Without a cover in the scene nothing calls back after a close: tidy up here.
    if (targetAlpha <= 0 && !ScreenBlackoutControl::Instance) DeactivateAfterClose();
  }
  SetAlpha(currentAlpha);
}

void InfoPanel::SetAlpha(float alpha) {
  for (auto& g : panelElements)
    if (g) g->setAlpha(alpha);
  if (!panel) return;
  // Alpha 0.5 gives scale 1.1 and y -15; alpha 1 gives scale 1 and y 0.
  const float scale = 1.2f - 0.2f * alpha;
  panel->setLocalScale({scale, scale, scale});
  panel->anchoredPosition = {0, 30 * alpha - 30};
}
