#pragma once
// The engine module for sound: owns the device and its mixer, advances the voices at the end of
// every frame by the frame's real time (sound is not slowed by the time scale, and pitch does not
// follow it, as on a phone), and holds the listener's volume and pause. Headless engines use the
// null output; otherwise the system's device, or the null output when there is none.

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/EngineModule.h"

namespace platform {

class Engine;

class AudioSystem : public EngineModule {
 public:
  explicit AudioSystem(Engine& engine);
  AudioSystem(Engine& engine, AudioDeviceMode mode);

  AudioMixer& mixer() { return device_.mixer(); }
  const AudioDevice& device() const { return device_; }

  // The listener: master volume (kept as set; the device gets 0..1) and pause (nothing sounds,
  // nothing advances; the sources keep their own states).
  void setListenerVolume(float volume) { mixer().setListenerVolume(volume); }
  float listenerVolume() const { return device_.mixer().listenerVolume(); }
  void setListenerPaused(bool paused);
  bool listenerPaused() const { return listenerPaused_; }

  void endFrame() override;
  // The app going to the background silences everything until it comes back.
  void lifeEvent(LifeEvent event) override;

 private:
  void applyPause();

  Engine& engine_;
  AudioDevice device_;
  bool listenerPaused_ = false;
  bool suspended_ = false;
};

}  // namespace platform
