/*
 * Animates a ring gauge from values that other code writes. onCreate reads the design sizes and
 * alphas from the scene's images and hides the pulse and low-reserve rings; onUpdate then eases
 * the parts towards their targets. Each easing closes a fixed share of the remaining gap per call,
 * so its pace depends on the frame rate. AddStatusVisual and StartHideStatus only set a starting
 * state, and the motion that follows comes from onUpdate.
 */
#include "course/StatusUI.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace {
const platform::Registration<StatusUI> registration("StatusUI", [](auto& t) {
  t.field("circleStatus", &StatusUI::circleStatus);
  t.field("startPoint", &StatusUI::startPoint);
  t.field("endPoint", &StatusUI::endPoint);
  t.field("wayPercentage", &StatusUI::wayPercentage);
  t.field("circleAddStatus", &StatusUI::circleAddStatus);
  t.field("circleRedStatus", &StatusUI::circleRedStatus);
  t.state("status", &StatusUI::status);
  t.state("activeRedSync", &StatusUI::activeRedSync);
  t.state("statusRadius", &StatusUI::statusRadius);
  t.state("targetCircleSize", &StatusUI::targetCircleSize);
  t.state("normalCircleSize", &StatusUI::normalCircleSize);
  t.state("hideStatusActive", &StatusUI::hideStatusActive);
  t.operation("ShowUi", &StatusUI::ShowUi);
  t.operation("HideUi", &StatusUI::HideUi);
  t.operation("UpdateWayPercentage", &StatusUI::UpdateWayPercentage);
  t.operation("SyncStatus", &StatusUI::SyncStatus);
  t.operation("SyncRedStatus", &StatusUI::SyncRedStatus);
  t.operation("AddStatusVisual", &StatusUI::AddStatusVisual);
  t.operation("StartHideStatus", &StatusUI::StartHideStatus);
});

constexpr float kPulseGrowth = 1.45f;

float degreesToRadians(float degrees) {
  return degrees * 3.1415927f / 180.0f;
}
}  // namespace

platform::UiRect* StatusUI::rectOf(const platform::Ref<platform::UiImage>& image) {
  return image ? image->object().getComponent<platform::UiRect>() : nullptr;
}

// Status 0 gives theta -90 degrees and the point (0, radius), the top; 0.25 gives theta 0 and
// (radius, 0), the right. Negating theta in the sine makes the dot run clockwise.
glm::vec2 StatusUI::dotPosition(float status, float radius) {
  const float theta = degreesToRadians(status * 360 - 90);
  return {radius * std::cos(theta), radius * std::sin(-theta)};
}

void StatusUI::onCreate() {
  ownRect = platform::Ref<platform::UiRect>(object().getComponent<platform::UiRect>());
  // The list is built once; ShowUi, HideUi and the final fade reach only the graphics found here.
  elements.clear();
  for (platform::Graphic* g : object().getComponentsInChildren<platform::Graphic>()) {
    elements.emplace_back(g);
  }
  if (platform::UiRect* start = rectOf(startPoint)) statusRadius = start->anchoredPosition.y;
  if (platform::UiRect* add = rectOf(circleAddStatus)) normalCircleSize = add->size().y;
  targetCircleSize = kPulseGrowth * normalCircleSize;
  // Both design alphas must be read before the images are set to 0 below, otherwise the pulse and
  // the red ring would have no visible level to return to.
  if (circleAddStatus) normalAlphaOfAddCircle = circleAddStatus->alpha();
  if (circleRedStatus) maxRedSyncAlpha = circleRedStatus->alpha();
  targetRedSyncAlpha = 0;
  if (circleRedStatus) circleRedStatus->setAlpha(0);
  if (circleAddStatus) circleAddStatus->setAlpha(0);
}

void StatusUI::ShowUi() {
  for (auto& g : elements)
    if (g) g->setEnabled(true);
}

void StatusUI::HideUi() {
  for (auto& g : elements)
    if (g) g->setEnabled(false);
}

void StatusUI::UpdateWayPercentage(float percentage) {
  if (wayPercentage) wayPercentage->setFillAmount(percentage);
}

void StatusUI::AddStatusVisual() {
  // Back at the normal size the ring is below targetCircleSize again, which is what makes onUpdate
  // grow it.
  if (platform::UiRect* add = rectOf(circleAddStatus))
    add->setSize({normalCircleSize, normalCircleSize});
  if (circleAddStatus) circleAddStatus->setAlpha(normalAlphaOfAddCircle);
}

void StatusUI::StartHideStatus() {
  hideStatusActive = true;
}

void StatusUI::onUpdate() {
  if (circleStatus) circleStatus->setFillAmount(status);
  if (platform::UiRect* dot = rectOf(endPoint))
    dot->anchoredPosition = dotPosition(status, statusRadius);

  if (platform::UiRect* add = rectOf(circleAddStatus)) {
    const float s = add->size().y;
    // Closes 17% of the gap per frame: a normal size of 100 has the target 145, so the first step
    // gives 107.65. The alpha loses a tenth per frame until it is no longer above 0.01.
    if (targetCircleSize > s) {
      const float grown = platform::lerp(s, targetCircleSize, 0.17f);
      add->setSize({grown, grown});
    }
    if (circleAddStatus->alpha() > 0.01f)
      circleAddStatus->setAlpha(platform::lerp(circleAddStatus->alpha(), 0, 0.1f));
  }

  if (platform::UiImage* red = circleRedStatus.get()) {
    const float alpha = red->alpha();
    if (activeRedSync) {
      // Easing only approaches its target, so the turn is made within 0.05 of it. With a design
      // alpha of 0.6 and target 0, an alpha of 0.04 switches the target to 0.6 and rises to about
      // 0.079 in the same frame.
      if (std::abs(alpha - targetRedSyncAlpha) < 0.05f) {
        targetRedSyncAlpha =
            std::abs(targetRedSyncAlpha - maxRedSyncAlpha) < 0.001f ? 0 : maxRedSyncAlpha;
      }
      red->setAlpha(platform::lerp(alpha, targetRedSyncAlpha, 0.07f));
    } else if (alpha > 0.01f) {
      red->setAlpha(platform::lerp(alpha, 0, 0.1f));
    }
  }

  if (hideStatusActive && ownRect) {
    platform::UiRect& own = *ownRect;
    const float x = own.localScale().x;
    // Tested on the scale before this frame's shrink, so the frame that clears the flag still
    // applies a last step. Starting from scale 1, it takes about 135 frames to get below 0.001.
    if (x < 0.001f) hideStatusActive = false;
    const float scale = platform::lerp(x, 0, 0.05f);
    own.setLocalScale({scale, scale, scale});
    own.anchoredPosition.y = platform::lerp(own.anchoredPosition.y, 0, 0.05f);
    for (auto& g : elements) {
      if (g && g->alpha() >= 0.01f) g->setAlpha(platform::lerp(g->alpha(), 0, 0.05f));
    }
  }
}
