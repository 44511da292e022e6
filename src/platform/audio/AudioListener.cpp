/*
 * Forwards static calls to the engine's AudioSystem, which holds the listener's volume and pause;
 * the component keeps no state of its own. In an engine without that module the setters do
 * nothing, and the getters answer a volume of 1 and not paused.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace platform {

namespace {

const Registration<AudioListener> registration("AudioListener", nullptr);

}  // namespace

void AudioListener::setVolume(Engine& engine, float volume) {
  if (auto* system = engine.module<AudioSystem>()) system->setListenerVolume(volume);
}

float AudioListener::volume(const Engine& engine) {
  const auto* system = engine.module<AudioSystem>();
  return system ? system->listenerVolume() : 1.0f;
}

void AudioListener::setPause(Engine& engine, bool paused) {
  if (auto* system = engine.module<AudioSystem>()) system->setListenerPaused(paused);
}

bool AudioListener::pause(const Engine& engine) {
  const auto* system = engine.module<AudioSystem>();
  return system && system->listenerPaused();
}

}  // namespace platform
