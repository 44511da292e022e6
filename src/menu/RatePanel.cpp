/*
 * Animates the rating panel by easing one alpha value towards a target, from which opacity, scale
 * and position all follow. Open and Close just set the target and the active flag; onUpdate does
 * the movement and clears the flag on arrival. The screen cover runs its own fade alongside, and
 * its completion callback deactivates the content after closing.
 */
#include "menu/RatePanel.h"

#include <cmath>

#include "course/ScreenBlackoutControl.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

namespace {
const platform::Registration<RatePanel> registration("RatePanel", [](auto& t) {
  t.field("background", &RatePanel::background);
  t.field("panel", &RatePanel::panel);
  t.field("audio", &RatePanel::audio);
  t.operation("Open", &RatePanel::Open);
  t.operation("Close", &RatePanel::Close);
});
}  // namespace

void RatePanel::collectElements() {
  panelElements_.clear();
  if (platform::UiRect* content = panel.get()) {
    for (platform::Graphic* g : content->object().getComponentsInChildren<platform::Graphic>(true))
      panelElements_.emplace_back(g);
  }
}

void RatePanel::onCreate() {
  collectElements();
  currentAlpha_ = targetAlpha_ = 0;
  // Applied directly because onUpdate does nothing until Open or Close sets the active flag.
  SetAlpha(0);
}

void RatePanel::Open() {
  if (ScreenBlackoutControl* cover = ScreenBlackoutControl::Instance.get())
    cover->StartVisible(0.77f, 2);
  if (background) background->setEnabled(true);
  if (panel) panel->object().setActive(true);
  if (audio) audio->play();
  active_ = true;
  targetAlpha_ = 1;
}

void RatePanel::Close() {
  if (ScreenBlackoutControl* cover = ScreenBlackoutControl::Instance.get()) {
    // The callback holds a reference instead of a bare this, since the panel may be gone by the
    // time the cover has finished.
    platform::Ref<RatePanel> self(this);
    cover->StartVisible(0, 2, [self] {
      if (RatePanel* p = self.get()) p->DeactivateAfterClose();
    });
  } else {
    // Without a cover there is no callback to wait for, so the content is deactivated at once.
    DeactivateAfterClose();
  }
  if (background) background->setEnabled(false);
  if (audio) audio->play();
  active_ = true;
  targetAlpha_ = 0;
}

void RatePanel::DeactivateAfterClose() {
  if (panel) panel->object().setActive(false);
}

void RatePanel::SetAlpha(float alpha) {
  // A panel given its content after creation (built in code) collects it on first use.
  if (panelElements_.empty()) collectElements();
  for (const auto& ref : panelElements_) {
    if (platform::Graphic* g = ref.get()) g->setAlpha(alpha);
  }
  if (platform::UiRect* content = panel.get()) {
    // Alpha 0 gives scale 1.2 and offset -30, 0.5 gives 1.1 and -15, and 1 gives 1 and 0.
    content->setLocalScale(glm::vec3(1.2f - 0.2f * alpha));
    content->anchoredPosition = {0, 30 * alpha - 30};
  }
}

void RatePanel::onUpdate() {
  if (!active_) return;
  // Covers 27 % of the remaining way per frame: from 0 to 1 it passes 0.27 and 0.467, and snaps to
  // the target on the 15th frame.
  currentAlpha_ += (targetAlpha_ - currentAlpha_) * 0.27f;
  if (std::fabs(currentAlpha_ - targetAlpha_) < 0.01f) {
    active_ = false;
    currentAlpha_ = targetAlpha_;
  }
  SetAlpha(currentAlpha_);
}
