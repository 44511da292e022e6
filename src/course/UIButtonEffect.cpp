/*
 * The touch operations only choose a target of 0 or 1 and wake the component; onUpdate does the
 * blending and goes idle once it arrives. A change of direction midway continues from the current
 * blend, without a jump.
 */
#include "course/UIButtonEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"

namespace {
const platform::Registration<UIButtonEffect> registration("UIButtonEffect", [](auto& t) {
  t.field("targetUI", &UIButtonEffect::targetUI);
  t.field("targetColor", &UIButtonEffect::targetColor);
  t.field("animationSpeed", &UIButtonEffect::animationSpeed);
  t.operation("TouchDown", &UIButtonEffect::TouchDown);
  t.operation("TouchUp", &UIButtonEffect::TouchUp);
});
}  // namespace

void UIButtonEffect::onCreate() {
  // This is the resting colour that a release returns to.
  if (platform::Graphic* g = targetUI.get()) currentColor_ = g->color;
  targetState_ = 0;
}

void UIButtonEffect::TouchDown() {
  targetState_ = 1;
  active_ = true;
}

void UIButtonEffect::TouchUp() {
  targetState_ = 0;
  active_ = true;
}

void UIButtonEffect::onUpdate() {
  if (!active_) return;
  // With 0.3, a press gives 0.3, 0.51, 0.657 and so on. The clamp prevents overshooting the
  // target.
  currentState_ += (targetState_ - currentState_) * std::clamp(animationSpeed, 0.0f, 1.0f);
  // The steps keep shrinking, so the last hundredth is snapped; at 0.3 that happens on the 13th
  // frame.
  if (std::fabs(currentState_ - targetState_) < 0.01f) {
    currentState_ = targetState_;
    active_ = false;
  }
  platform::Graphic* g = targetUI.get();
  if (!g) return;
  const float t = currentState_;
  g->color.r = currentColor_.r + (targetColor.r - currentColor_.r) * t;
  g->color.g = currentColor_.g + (targetColor.g - currentColor_.g) * t;
  g->color.b = currentColor_.b + (targetColor.b - currentColor_.b) * t;
}
