/*
 * Pointer down and up set a flag that the per-frame update reads to grow or shrink the target.
 * Leaving the object does not clear the flag, so growth goes on until the finger is lifted. The
 * same events are passed to a listener, if one was found at start.
 */
#include "toolkit/input/UIActionFingerScale.h"

#include "platform/core/ComponentRegistry.h"
#include "toolkit/input/IButton.h"

namespace HomeTools::Input {

namespace {
const platform::Registration<UIActionFingerScale> registration("UIActionFingerScale", [](auto& t) {
  t.field("targetObject", &UIActionFingerScale::targetObject);
  t.field("maxScale", &UIActionFingerScale::maxScale);
  t.field("scaleAddSpeed", &UIActionFingerScale::scaleAddSpeed);
  t.field("scaleMultiplySpeed", &UIActionFingerScale::scaleMultiplySpeed);
  t.field("buttonListener", &UIActionFingerScale::buttonListener);
});
}

void UIActionFingerScale::onStart() {
  platform::SceneObject* holder = buttonListener.get();
  if (!holder) return;
  for (const auto& c : holder->components()) {
    // IButton is not a component type, so each component is tested by a cast at run time; the
    // first match wins.
    if (auto* button = dynamic_cast<IButton*>(c.get())) {
      _buttonListener = button;
      _buttonListenerComponent = platform::Ref<platform::Component>(c.get());
      return;
    }
  }
}

IButton* UIActionFingerScale::listener() const {
  // The raw pointer cannot tell that its component was destroyed; the Ref to the same component
  // can, so it is checked before each use.
  return _buttonListenerComponent ? _buttonListener : nullptr;
}

void UIActionFingerScale::onPointerDown(const platform::PointerEvent&) {
  _underTouch = true;
  if (IButton* l = listener()) l->TouchDown();
}

void UIActionFingerScale::onPointerUp(const platform::PointerEvent&) {
  _underTouch = false;
  if (IButton* l = listener()) l->TouchUp();
}

void UIActionFingerScale::onPointerEnter(const platform::PointerEvent&) {
  if (IButton* l = listener()) l->TouchEnter();
}

void UIActionFingerScale::onPointerExit(const platform::PointerEvent&) {
  if (IButton* l = listener()) l->TouchExit();
}

void UIActionFingerScale::onPointerClick(const platform::PointerEvent&) {}

void UIActionFingerScale::onUpdate() {
  platform::Transform* target = targetObject.get();
  if (!target) return;
  const glm::vec3 scale = target->localScale();
  const glm::vec3 step(scaleAddSpeed);
  if (_underTouch && scale.x < maxScale) {
    // The limit is tested before the step, so the last step can pass it: with maxScale 1.25, steps
    // of 0.1 and factor 1, x goes 1, 1.1, 1.2, 1.3 and stops.
    target->setLocalScale((scale + step) * scaleMultiplySpeed);
  } else if (!_underTouch && scale.x > 1.0f) {
    // The factor is mirrored around 1, so 1.1 for growing becomes 0.9 here.
    target->setLocalScale((scale - step) * (2.0f - scaleMultiplySpeed));
  }
}

}  // namespace HomeTools::Input
