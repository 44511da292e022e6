/*
 * Blends a rectangle's position, size, scale and angles between a prepared pose and the keeper's
 * targets. After SetRectangle, PrepareToWork copies the live pose, JobSetT writes the blend for a
 * given t, and Update steps localT toward targetT and passes it on. Channels that are off in the
 * keeper are not written. Without a live rectangle, preparing and applying do nothing.
 */
#include "toolkit/design/UIRectSync.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "toolkit/dispatch/SyncWithBehaviour.h"
#include "toolkit/other/OtherHTools.h"

namespace HomeTools::Source::Design {

namespace {
using Other::OtherHTools;

// The weight belongs to the prepared value, so 1 gives the prepared pose and 0 the target: target
// 100 and prepared 20 at 0.25 give 100 - 80 * 0.25 = 80.
template <class V>
V blend(const V& target, const V& prepared, float c) {
  return target + (prepared - target) * c;
}
}  // namespace

void UIRectSync::SetRectangle(platform::UiRect* rectangle) {
  rectangle_ = platform::Ref<platform::UiRect>(rectangle);
}

void UIRectSync::PrepareToWork(bool keepState) {
  platform::UiRect* rect = rectangle_.get();
  if (!rect) return;
  anchoredPosition = glm::vec3(rect->anchoredPosition, 0.0f);
  rectSize = rect->sizeDelta;
  scale = rect->transform().localScale();
  angle = rect->transform().localEulerAngles();
  if (!keepState) localT = 1.0f;
}

void UIRectSync::JobSetT(float t) {
  platform::UiRect* rect = rectangle_.get();
  if (!rect) return;
  const float c = std::clamp(t, 0.0f, 1.0f);
  const TransformKeeper& k = transformKeeper_;
  if (k.AnchoredPositionUse) {
    rect->anchoredPosition =
        blend(glm::vec2(k.anchoredPositionTarget), glm::vec2(anchoredPosition), c);
  }
  if (k.RectSizeUse) rect->sizeDelta = blend(glm::vec2(k.rectSizeTarget), rectSize, c);
  if (k.ScaleUse) rect->transform().setLocalScale(blend(k.scaleTarget, scale, c));
  // Angles are blended as plain numbers, not by the shorter way round: prepared 350 and target 10
  // pass through 180 at t = 0.5.
  if (k.AngleUse) rect->transform().setLocalEulerAngles(blend(k.angleTarget, angle, c));
  if (EnableDebugJob) engine_.log().info("t: " + OtherHTools::GeneralText(t));
}

void UIRectSync::Enable(bool on) {
  if (platform::UiRect* rect = rectangle_.get()) rect->object().setActive(on);
}

void UIRectSync::DebugLogState() {
  engine_.log().info("localT: " + OtherHTools::GeneralText(localT) +
                     "; targetT: " + OtherHTools::GeneralText(targetT));
}

void UIRectSync::Dispose() {
  HTools::SyncWithBehaviour::Instance(engine_).RemoveObserver(this);
}

void UIRectSync::Update() {
  if (!active) return;
  if (EnableDebug) DebugLogState();
  // Only localT is compared, so a t that SetDefaultT places on the target is not written here;
  // SetT applies it.
  if (std::fabs(localT - targetT) < 0.001f) return;
  localT = MoveMarker(localT, targetT, Speed, SpeedMode);
  JobSetT(localT);
}

}  // namespace HomeTools::Source::Design
