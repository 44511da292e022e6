#pragma once
// The sound device and its mixer. Opens the system's default OpenAL device, and falls back to the
// null output when there is none; headless runs use the null output without touching OpenAL
// (no device probing, no log lines, no mixing thread).

#include <memory>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"

namespace platform {

enum class AudioDeviceMode {
  System,            // the default OpenAL device, or the null output if it cannot be opened
  Headless,          // the null output
  OpenALNullBackend  // OpenAL Soft on its own null backend (tests of the OpenAL path on CI)
};

class AudioDevice {
 public:
  explicit AudioDevice(AudioDeviceMode mode);
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  ~AudioDevice();

  AudioMixer& mixer() { return *mixer_; }
  const AudioMixer& mixer() const { return *mixer_; }
  bool isNull() const { return output_->isNull(); }
  // What is playing the sound and why ("OpenAL Soft", "null output (headless)", "null output
  // (no audio device could be opened)"), for the log.
  const std::string& description() const { return description_; }

 private:
  std::unique_ptr<AudioOutput> output_;
  std::unique_ptr<AudioMixer> mixer_;  // after the output: it is stopped first
  std::string description_;
};

}  // namespace platform
