#pragma once
// The OpenAL Soft output: one OpenAL source per voice slot, one buffer per clip (uploaded on
// first use, deleted once no one holds the clip and no source plays it).

#include <memory>
#include <string>

#include "platform/audio/AudioOutput.h"

namespace platform {

class OpenALOutput final : public AudioOutput {
 public:
  // Opens the system's default device; nullptr (with the reason in `error`) when there is none.
  static std::unique_ptr<OpenALOutput> open(std::string& error);
  ~OpenALOutput() override;

  const char* name() const override { return "OpenAL Soft"; }
  bool isNull() const override { return false; }
  int voiceCapacity() const override;
  void start(int slot, const std::shared_ptr<const AudioClip>& clip, float offsetSeconds,
             float gain, float pitch, bool loop) override;
  void stop(int slot) override;
  void pause(int slot) override;
  void resume(int slot) override;
  void setGain(int slot, float gain) override;
  void setPitch(int slot, float pitch) override;
  void setLoop(int slot, bool loop) override;
  void setMasterGain(float gain) override;

  // Buffers currently uploaded (for tests of the cache).
  int bufferCount() const;

 private:
  struct State;
  explicit OpenALOutput(std::unique_ptr<State> state);
  unsigned bufferFor(const std::shared_ptr<const AudioClip>& clip);
  void releaseUnusedBuffers();

  std::unique_ptr<State> state_;
};

}  // namespace platform
