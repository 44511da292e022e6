#pragma once
// Where voices are heard: OpenAL Soft, or a null output when there is no device. The output only
// mirrors what the mixer decides (which voice plays which clip, with which device gain and pitch);
// the playing state itself lives in AudioMixer, so it is the same with or without a device.

#include <memory>

#include "platform/audio/AudioClip.h"

namespace platform {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // A human-readable description for the log ("OpenAL Soft", "null output").
  virtual const char* name() const = 0;
  virtual bool isNull() const = 0;
  // How many voices can sound at once.
  virtual int voiceCapacity() const = 0;

  // Voices are slots 0 .. voiceCapacity() - 1. Values arrive already clamped to the device's
  // range (gain 0..1, pitch 0..kMaxDevicePitch).
  virtual void start(int slot, const std::shared_ptr<const AudioClip>& clip, float offsetSeconds,
                     float gain, float pitch, bool loop) = 0;
  virtual void stop(int slot) = 0;
  virtual void pause(int slot) = 0;
  virtual void resume(int slot) = 0;
  virtual void setGain(int slot, float gain) = 0;
  virtual void setPitch(int slot, float pitch) = 0;
  virtual void setLoop(int slot, bool loop) = 0;
  virtual void setMasterGain(float gain) = 0;
};

}  // namespace platform
