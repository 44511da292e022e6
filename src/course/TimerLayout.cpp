#include "course/TimerLayout.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace {
const platform::Registration<TimerLayout> registration("TimerLayout", [](auto& t) {
  t.field("seconds", &TimerLayout::seconds);
  t.field("tenths", &TimerLayout::tenths);
  t.field("icon", &TimerLayout::icon);
  t.field("backdrop", &TimerLayout::backdrop);
  t.field("gap", &TimerLayout::gap);
  t.field("padding", &TimerLayout::padding);
});

platform::UiRect* rectOf(const platform::UiText* text) {
  return text ? text->object().getComponent<platform::UiRect>() : nullptr;
}
}  // namespace

void TimerLayout::onLateUpdate() {
  platform::UiText* s = seconds.get();
  platform::UiRect* sRect = rectOf(s);
  if (!sRect) return;
  platform::UiText* t = tenths.get();
  platform::UiRect* tRect = rectOf(t);
  platform::UiRect* i = icon.get();
  const float iconWidth = i ? i->sizeDelta.x + gap : 0.0f;
  // The seconds swell when time is added or taken: the tenths make room for the swollen width.
  const float sWidth = s->preferredWidth() * s->transform().localScale().x;
  const float tWidth = tRect ? gap + t->preferredWidth() : 0.0f;
  // Icon, seconds and tenths side by side, centred on the timer. Every rectangle here has its
  // pivot on its left edge and its anchor at the timer's centre.
  const float left = -(iconWidth + sWidth + tWidth) * 0.5f;
  if (i) i->anchoredPosition.x = left;
  sRect->anchoredPosition.x = left + iconWidth;
  if (tRect) tRect->anchoredPosition.x = left + iconWidth + sWidth + gap;
  if (platform::UiRect* b = backdrop.get())
    b->sizeDelta.x = iconWidth + sWidth + tWidth + 2 * padding;
}
