/*
 * Ties the mixer to the engine's frames and life events. The listener's pause and the app's
 * suspension are separate flags joined in applyPause(), so coming back to the foreground does not
 * lift a pause set through the listener, and listenerPaused() reports only the latter.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/core/Engine.h"

namespace platform {

AudioSystem::AudioSystem(Engine& engine)
    : AudioSystem(engine, engine.options().headless ? AudioDeviceMode::Headless
                                                    : AudioDeviceMode::System) {}

AudioSystem::AudioSystem(Engine& engine, AudioDeviceMode mode) : engine_(engine), device_(mode) {
  engine_.log().info("Audio: " + device_.description());
}

void AudioSystem::setListenerPaused(bool paused) {
  listenerPaused_ = paused;
  applyPause();
}

void AudioSystem::applyPause() {
  mixer().setListenerPaused(listenerPaused_ || suspended_);
}

void AudioSystem::endFrame() {
  mixer().update(engine_.time().unscaledDeltaTime());
}

void AudioSystem::lifeEvent(LifeEvent event) {
  if (event == LifeEvent::Paused || event == LifeEvent::Resumed) {
    suspended_ = event == LifeEvent::Paused;
    applyPause();
  }
}

}  // namespace platform
