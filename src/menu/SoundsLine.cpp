/*
 * Flips a stored 0/1 setting and swaps the two views that stand for it, in the same way for sound
 * and for music. Both public switches go through switchState, which hides the old view, enlarges
 * the new one, stores the flipped value and then notifies the activators. onCreate must have
 * measured the resting scale and filled scaleObjects before that, because switchState only
 * enlarges a view and onUpdate does the shrinking.
 */
#include "menu/SoundsLine.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/storage/Settings.h"
#include "run/AudioSourceActivator.h"

namespace {

constexpr float kShrinkStep = 0.1f;

const platform::Registration<SoundsLine> registration("SoundsLine", [](auto& t) {
  t.field("soundKey", &SoundsLine::soundKey);
  t.field("musicKey", &SoundsLine::musicKey);
  t.field("soundViewObjects", &SoundsLine::soundViewObjects);
  t.field("musicViewObjects", &SoundsLine::musicViewObjects);
  t.operation("SwitchSoundState", &SoundsLine::SwitchSoundState);
  t.operation("SwitchMusicState", &SoundsLine::SwitchMusicState);
});

void setShown(const std::vector<platform::Ref<platform::SceneObject>>& views, int index,
              bool shown) {
  if (index < 0 || index >= static_cast<int>(views.size())) return;
  if (platform::SceneObject* o = views[static_cast<std::size_t>(index)].get()) o->setActive(shown);
}

}  // namespace

void SoundsLine::onCreate() {
  // The first music view sets the resting scale for both lists, so the sound views settle at that
  // size too; without such a view it stays 1.
  if (!musicViewObjects.empty()) {
    if (const platform::SceneObject* first = musicViewObjects[0].get()) {
      objectScale = first->transform().localScale().x;
    }
  }
  actionObjectScale = kPopScale * objectScale;
  for (const auto* list : {&soundViewObjects, &musicViewObjects}) {
    for (const auto& o : *list) {
      if (platform::SceneObject* view = o.get()) scaleObjects.emplace_back(view->transform());
    }
  }
}

void SoundsLine::onStart() {
  // Each pair leaves the stored value as it was and shows the matching view, with a pop.
  SwitchSoundState();
  SwitchSoundState();
  SwitchMusicState();
  SwitchMusicState();
}

void SoundsLine::switchState(const std::string& key,
                             const std::vector<platform::Ref<platform::SceneObject>>& views) {
  platform::Settings& store = engine().settings();
  // Only 0 and 1 are ever stored; anything else is treated as on.
  const int v = store.getInt(key, 1) == 0 ? 0 : 1;
  // With a stored 1, view 1 is hidden, view 0 appears at the pop scale and 0 is stored. A list too
  // short for an index just skips that view.
  setShown(views, v, false);
  setShown(views, 1 - v, true);
  if (1 - v < static_cast<int>(views.size())) {
    if (platform::SceneObject* shown = views[static_cast<std::size_t>(1 - v)].get()) {
      shown->transform().setLocalScale(glm::vec3(actionObjectScale));
    }
  }
  store.setInt(key, 1 - v);
  // Comes after setInt, so an activator that reads the setting in Check finds the new value.
  UpdateSources();
}

void SoundsLine::SwitchSoundState() {
  switchState(soundKey, soundViewObjects);
}

void SoundsLine::SwitchMusicState() {
  switchState(musicKey, musicViewObjects);
}

void SoundsLine::UpdateSources() {
  for (AudioSourceActivator* activator : engine().findObjectsOfType<AudioSourceActivator>()) {
    activator->Check();
  }
}

void SoundsLine::onUpdate() {
  for (const auto& ref : scaleObjects) {
    platform::Transform* t = ref.get();
    if (!t) continue;
    const float x = t->localScale().x;
    // Each update closes a tenth of the gap: with a resting scale of 1, a popped view goes 1.17,
    // 1.153, 1.1377 and so on, until it is within 0.001 and is left alone.
    if (std::abs(x - objectScale) > 0.001f) {
      t->setLocalScale(glm::vec3(platform::lerp(x, objectScale, kShrinkStep)));
    }
  }
}
