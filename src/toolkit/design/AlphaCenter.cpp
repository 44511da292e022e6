/*
 * Gathers the images and texts below its object into lists, then fades them by multiplying each
 * remembered opacity by the global alpha. Element, opacity and ignore flag share one index across
 * three lists per kind. SetGlobalAlpha and the smooth move only write a request into globalAlpha;
 * onUpdate compares it with the applied _globalAlpha and acts when they differ.
 * SetGlobalAlphaFixed bypasses that wait. _active remembers whether the elements are switched on,
 * so onUpdate switches them only on reaching or leaving zero.
 */
#include "toolkit/design/AlphaCenter.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "toolkit/design/IgnoreSyncFlagFull.h"
#include "toolkit/design/IgnoreSyncFlagSwitch.h"

namespace HomeTools::Source::Design {

namespace {
const platform::Registration<AlphaCenter> registration("AlphaCenter", [](auto& t) {
  t.field("yieldOrder", &AlphaCenter::yieldOrder);
  t.field("globalAlpha", &AlphaCenter::globalAlpha);
  t.operation("SetGlobalAlpha", &AlphaCenter::SetGlobalAlpha);
  t.operation("SetGlobalAlphaFixed", &AlphaCenter::SetGlobalAlphaFixed);
});

template <class E>
int indexOf(const std::vector<platform::Ref<E>>& list, const E& element) {
  // Matches by address, so a reference that yields null cannot match.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == &element) return static_cast<int>(i);
  }
  return -1;
}
}  // namespace

void AlphaCenter::onStart() {
  startRoutine(Collect(), "Collect");
}

platform::Routine AlphaCenter::Collect() {
  for (;;) {
    // With yieldOrder at 2 the collection happens two frames later; at 0 or less it happens in the
    // first pass.
    if (yieldOrder <= 0) {
      collectNow();
      co_return;
    }
    --yieldOrder;
    // A whole frame: a frame wait begun before this frame's routine pass would end in it.
    const long frame = engine().time().frameCount();
    co_await platform::waitUntil([this, frame] { return engine().time().frameCount() > frame; });
  }
}

void AlphaCenter::collectNow() {
  // All six lists are emptied together, since entries belong together by index alone.
  _elementsImage.clear();
  _elementsText.clear();
  _elementsImageAlpha.clear();
  _elementsTextAlpha.clear();
  _elementsImageIgnore.clear();
  _elementsTextIgnore.clear();
  collectFrom(object());
}

void AlphaCenter::collectFrom(platform::SceneObject& o) {
  // An inactive object ends the walk for its whole branch, and markers in that branch stay in
  // place.
  if (!o.activeInHierarchy()) return;
  auto* full = o.getComponent<IgnoreSyncFlagFull>();
  auto* noSwitch = o.getComponent<IgnoreSyncFlagSwitch>();
  if (!full) {
    const int flag = noSwitch ? 1 : 0;
    if (auto* text = o.getComponent<platform::UiText>()) {
      _elementsText.emplace_back(text);
      _elementsTextAlpha.push_back(text->color.a);
      _elementsTextIgnore.push_back(flag);
    }
    if (auto* image = o.getComponent<platform::UiImage>()) {
      _elementsImage.emplace_back(image);
      _elementsImageAlpha.push_back(image->color.a);
      _elementsImageIgnore.push_back(flag);
    }
  }
  // The markers are spent here: their effect now lives in the lists, as a missing entry or a flag
  // of 1.
  if (full) full->destroy();
  if (noSwitch) noSwitch->destroy();
  for (const auto& child : o.children()) collectFrom(*child);
}

void AlphaCenter::SetGlobalAlpha(float alpha) {
  globalAlpha = alpha;
  _smoothAlpha = -1.0f;
}

void AlphaCenter::SetSmoothAlpha(float alpha, float step) {
  // -1 marks that no move is under way, so it cannot serve as a target.
  _smoothAlpha = alpha;
  _smoothAlphaStep = step;
}

void AlphaCenter::SetGlobalAlphaFixed(float alpha) {
  // Both values are set together so that the next onUpdate finds no difference to apply.
  _globalAlpha = globalAlpha = alpha;
  _smoothAlpha = -1.0f;
  applyAlpha();
  _active = alpha != 0.0f;
  switchElements(_active);
}

void AlphaCenter::UpdateElementAlpha(platform::UiImage& element, float alpha, bool RGBA32) {
  const int i = indexOf(_elementsImage, element);
  // Only the remembered opacity changes here: with RGBA32 an alpha of 51 is stored as 0.2.
  if (i >= 0) _elementsImageAlpha[static_cast<std::size_t>(i)] = RGBA32 ? alpha / 255.0f : alpha;
}

void AlphaCenter::UpdateElementAlpha(platform::UiText& element, float alpha, bool RGBA32) {
  const int i = indexOf(_elementsText, element);
  if (i >= 0) _elementsTextAlpha[static_cast<std::size_t>(i)] = RGBA32 ? alpha / 255.0f : alpha;
}

void AlphaCenter::applyAlpha() {
  // The clamp keeps an element from exceeding its own opacity: a remembered 0.5 shows 0.25 at a
  // global alpha of 0.5, and still 0.5 at 2. The remembered value is left alone, so fading back in
  // restores it.
  const float g = std::clamp(_globalAlpha, 0.0f, 1.0f);
  for (std::size_t i = 0; i < _elementsImage.size(); ++i) {
    if (auto* image = _elementsImage[i].get()) image->color.a = _elementsImageAlpha[i] * g;
  }
  for (std::size_t i = 0; i < _elementsText.size(); ++i) {
    if (auto* text = _elementsText[i].get()) text->color.a = _elementsTextAlpha[i] * g;
  }
}

void AlphaCenter::switchElements(bool on) {
  for (std::size_t i = 0; i < _elementsImage.size(); ++i) {
    auto* image = _elementsImage[i].get();
    if (image && _elementsImageIgnore[i] == 0) image->setEnabled(on);
  }
  for (std::size_t i = 0; i < _elementsText.size(); ++i) {
    auto* text = _elementsText[i].get();
    if (text && _elementsTextIgnore[i] == 0) text->setEnabled(on);
  }
}

void AlphaCenter::onUpdate() {
  const float a = globalAlpha;
  // A negative request fails this test, so the last applied alpha stays on screen.
  if (a >= 0.0f && a != _globalAlpha) {
    _globalAlpha = a;
    if (a > 0.0f && !_active) {
      _active = true;
      switchElements(true);
    }
    applyAlpha();
    if (_globalAlpha <= 0.0f && _active) {
      _active = false;
      switchElements(false);
    }
  }
  // This runs after the alpha was applied, so the step made here shows in the next update.
  if (_smoothAlpha != -1.0f) {
    const float s = _smoothAlpha;
    const float d = _smoothAlphaStep;
    const float g = globalAlpha;
    // Within one step of the target the value lands on it exactly, which avoids swinging around
    // it: from 0 to 1 by 0.3 it goes 0.3, 0.6, 0.9, 1.
    if (g > s + d) {
      globalAlpha = g - d;
    } else if (g < s - d) {
      globalAlpha = g + d;
    } else {
      globalAlpha = s;
    }
  }
}

}  // namespace HomeTools::Source::Design
