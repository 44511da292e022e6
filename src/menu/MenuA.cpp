/*
 * Runs an endless flash cycle as a routine that starts its own successor. Each run draws which
 * light goes first, waits, lights the two 0.1 s apart and fades them together. The lights are held
 * by reference and looked up again after the waits, so one that has gone is skipped.
 */
#include "menu/MenuA.h"

#include "platform/audio/AudioClipResources.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace {
const platform::Registration<MenuA> registration("MenuA", [](auto& t) {
  t.field("a1", &MenuA::a1);
  t.field("a2", &MenuA::a2);
  t.field("Signal", &MenuA::Signal);
});
}  // namespace

void MenuA::onStart() {
  startRoutine(Flash(), "Flash");
}

platform::Routine MenuA::Flash() {
  const bool swap = engine().random().range(0, 2) == 1;
  use_a1 = swap ? a2 : a1;
  use_a2 = swap ? a1 : a2;
  co_await platform::waitSeconds(4);
  // The sound comes from the audio source on a1's object, whichever light flashes first.
  if (platform::UiImage* light = a1.get(); light && Signal) {
    if (auto* source = light->object().getComponent<platform::AudioSource>())
      source->playOneShot(Signal);
  }
  if (use_a1) use_a1->color = platform::Color{1, 1, 1, 1};
  co_await platform::waitSeconds(0.1);
  if (use_a2) use_a2->color = platform::Color{1, 1, 1, 1};
  while (platform::UiImage* first = use_a1.get()) {
    if (first->alpha() <= 0) break;
    first->setAlpha(first->alpha() - 0.02f);
    // Copying the whole colour brings the second light to the first one's alpha, so both go dark
    // together after about 50 steps.
    if (use_a2) use_a2->color = first->color;
    co_await platform::waitFixedStep();
  }
  startRoutine(Flash(), "Flash");
}
