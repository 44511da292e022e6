/*
 * Turns pointer events into clicks and keeps the tint of a graphic in step with the button's
 * state. Press and release update pressed_ and then the tint, while a pointer click and the
 * registered Click operation both go through click(), which runs onClick and then the code
 * listeners. Disabling the component resets the tint and enabling applies it again.
 */
#include "platform/ui/Button.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace platform {

namespace {
const Registration<Button> registration("Button", [](auto& t) {
  t.field("onClick", &Button::onClick);
  t.property("interactable", &Button::interactable, &Button::setInteractable);
  t.field("targetGraphic", &Button::targetGraphic);
  t.field("pressedTint", &Button::pressedTint);
  t.field("disabledTint", &Button::disabledTint);
  t.operation("Click", &Button::click);
});
}  // namespace

void Button::addClickListener(std::function<void()> listener) {
  if (listener) listeners_.push_back(std::move(listener));
}

void Button::click() {
  if (!interactable_) return;
  onClick.invoke(engine(), "Button '" + object().name() + "'");
  // Iterates over a copy, so a listener that adds another does not invalidate the loop; the new
  // one first runs on the next click.
  const std::vector<std::function<void()>> now = listeners_;
  for (const auto& listener : now) listener();
}

void Button::setInteractable(bool on) {
  interactable_ = on;
  if (!on) pressed_ = false;
  // While the component is inactive the graphic is left alone; onEnable() applies the tint later.
  if (attached() && isActiveAndEnabled()) applyTint();
}

Graphic* Button::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return object().getComponent<Graphic>();
}

void Button::applyTint() {
  Graphic* g = graphic();
  if (!g) return;
  if (!interactable_) {
    g->setTint(disabledTint);
  } else {
    g->setTint(pressed_ ? pressedTint : Color{});
  }
}

void Button::onPointerDown(const PointerEvent&) {
  if (!interactable_) return;
  pressed_ = true;
  applyTint();
}

void Button::onPointerUp(const PointerEvent&) {
  pressed_ = false;
  applyTint();
}

void Button::onPointerClick(const PointerEvent&) {
  click();
}

void Button::onEnable() {
  applyTint();
}

void Button::onDisable() {
  pressed_ = false;
  if (Graphic* g = graphic()) g->setTint(Color{});
}

}  // namespace platform
