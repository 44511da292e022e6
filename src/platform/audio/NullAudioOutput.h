#pragma once
// The output used without an audio device (headless runs, CI, machines with no sound card):
// nothing is heard, and every state is the same as with a device because states are the mixer's.

#include "platform/audio/AudioOutput.h"

namespace platform {

class NullAudioOutput final : public AudioOutput {
 public:
  explicit NullAudioOutput(int capacity = 64) : capacity_(capacity) {}
  const char* name() const override { return "null output"; }
  bool isNull() const override { return true; }
  int voiceCapacity() const override { return capacity_; }
  void start(int, const std::shared_ptr<const AudioClip>&, float, float, float, bool) override {}
  void stop(int) override {}
  void pause(int) override {}
  void resume(int) override {}
  void setGain(int, float) override {}
  void setPitch(int, float) override {}
  void setLoop(int, bool) override {}
  void setMasterGain(float) override {}

 private:
  int capacity_;
};

}  // namespace platform
