/*
 * Brings an audio source in line with a stored setting. The source is looked up on creation, and
 * Check compares the setting with the remembered state and acts only on a difference.
 */
#include "run/AudioSourceActivator.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/storage/Settings.h"

namespace {
const platform::Registration<AudioSourceActivator> registration(
    "AudioSourceActivator", [](auto& t) {
      t.field("checkKey", &AudioSourceActivator::checkKey);
      t.field("simpleActivity", &AudioSourceActivator::simpleActivity);
      t.state("component", &AudioSourceActivator::component);
      t.state("state", &AudioSourceActivator::state);
      t.operation("Check", &AudioSourceActivator::Check);
    });
}  // namespace

void AudioSourceActivator::onCreate() {
  component = object().getComponent<platform::AudioSource>();
}

void AudioSourceActivator::onStart() {
  // Starting from true makes the first Check act only when the setting is off; when it is on, the
  // source stays as the scene set it up.
  state = true;
  Check();
}

void AudioSourceActivator::Check() {
  const bool on = engine().settings().getInt(checkKey, 0) == 1;
  if (on == state) return;
  if (platform::AudioSource* source = component.get()) {
    if (simpleActivity) {
      if (on) {
        if (source->isActiveAndEnabled()) source->play();
      } else {
        source->pause();
      }
    } else {
      source->setEnabled(on);
    }
  }
  state = on;
}
