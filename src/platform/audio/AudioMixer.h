#pragma once
// The voices being heard and their state: which clip each plays, volume, pitch, loop, paused,
// position in the clip. Advanced in real time by update(); a voice that does not loop ends when
// its clip has played through (length / pitch seconds). The output only mirrors these states, so
// with the null output everything behaves exactly as with a device.
//
// Values are kept as set (a negative pitch stays negative) and clamped only on the way to the
// output: gain to 0..1, pitch to 0..kMaxDevicePitch (a pitch of 0 or below holds the voice
// where it is, silent, as a stopped tape would).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"

namespace platform {

// Names a voice; goes stale (every query answers "not playing") once the voice ends.
struct VoiceId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0: no voice
  explicit operator bool() const { return generation != 0; }
  friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

struct VoiceSettings {
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
};

class AudioMixer {
 public:
  static constexpr float kMaxDevicePitch = 3.0f;

  explicit AudioMixer(AudioOutput& output);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;
  ~AudioMixer();

  // Starts a voice at the clip's beginning. When every voice is busy, the oldest voice that does
  // not loop makes room; if all of them loop, nothing starts and the id is empty.
  VoiceId play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
  void stop(VoiceId voice);
  void pause(VoiceId voice);
  void resume(VoiceId voice);
  void setVolume(VoiceId voice, float volume);
  void setPitch(VoiceId voice, float pitch);
  void setLoop(VoiceId voice, bool loop);

  bool isActive(VoiceId voice) const;   // started and not yet ended or stopped (maybe paused)
  bool isPlaying(VoiceId voice) const;  // active and not paused
  bool isPaused(VoiceId voice) const;
  float position(VoiceId voice) const;  // seconds into the clip (0 once ended)
  int activeVoiceCount() const;

  // Advances the voices by real (unscaled) time and ends those that have played through. A voice
  // started since the last update began at the end of that time, so it is not advanced yet.
  void update(float realSeconds);

  // The listener: a master volume, and a pause during which nothing sounds or advances.
  void setListenerVolume(float volume);
  float listenerVolume() const { return listenerVolume_; }
  void setListenerPaused(bool paused);
  bool listenerPaused() const { return listenerPaused_; }

  static float deviceGain(float volume);
  static float devicePitch(float pitch);

  const AudioOutput& output() const { return output_; }

 private:
  struct Voice {
    std::uint32_t generation = 0;
    bool active = false;
    bool paused = false;
    bool fresh = false;  // started since the last update
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    float position = 0.0f;
    std::uint64_t startOrder = 0;
  };
  Voice* find(VoiceId voice);
  const Voice* find(VoiceId voice) const;
  int freeSlot();
  void end(int slot);

  AudioOutput& output_;
  std::vector<Voice> voices_;
  std::uint64_t starts_ = 0;
  float listenerVolume_ = 1.0f;
  bool listenerPaused_ = false;
};

}  // namespace platform
