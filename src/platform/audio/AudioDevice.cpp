#include "platform/audio/AudioDevice.h"

#include <cstdlib>

#include "platform/audio/NullAudioOutput.h"
#include "platform/audio/OpenALOutput.h"

namespace platform {

AudioDevice::AudioDevice(AudioDeviceMode mode) {
  if (mode == AudioDeviceMode::Headless) {
    output_ = std::make_unique<NullAudioOutput>();
    description_ = "null output (headless)";
  } else {
    if (mode == AudioDeviceMode::OpenALNullBackend) {
      // OpenAL Soft reads its backend list once, when it is first used in the process.
      setenv("ALSOFT_DRIVERS", "null", 1);
    }
    std::string error;
    if (auto openal = OpenALOutput::open(error)) {
      output_ = std::move(openal);
      description_ = output_->name();
    } else {
      output_ = std::make_unique<NullAudioOutput>();
      description_ = "null output (" + error + ")";
    }
  }
  mixer_ = std::make_unique<AudioMixer>(*output_);
}

AudioDevice::~AudioDevice() = default;

}  // namespace platform
