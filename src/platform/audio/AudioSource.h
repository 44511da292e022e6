#pragma once
// A sound source on an object: plays its clip with a volume, a pitch and a loop flag, and mixes
// extra one-shot copies of any clip. Values are kept as set (a negative pitch stays negative
// here) and clamped only on the way to the device. Disabling the source (or deactivating its
// object) stops it; enabling it with playOnAwake plays its clip.

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

namespace platform {

class AudioSystem;

class AudioSource : public Component {
 public:
  // Content fields (the ones behind setters reach the sound that is playing).
  std::shared_ptr<const AudioClip> clip;  // what play() plays; changing it does not stop a sound
  bool playOnAwake = true;

  float volume() const { return volume_; }
  void setVolume(float volume);
  float pitch() const { return pitch_; }
  void setPitch(float pitch);
  bool loop() const { return loop_; }
  void setLoop(bool loop);

  // Plays the clip from its start (restarting it if it plays). Does nothing, with a warning, on a
  // source that is disabled or on an inactive object.
  void play();
  // Mixes a copy of `oneShot` at volume × volumeScale; the source's clip is left alone.
  void playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
  // Stops the clip and the one-shots of this source.
  void stop();
  // Pauses the clip and the one-shots; unPause goes on from where they were.
  void pause();
  void unPause();
  // The clip or a one-shot is sounding (a paused source is not playing).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the clip (0 when it is not playing).
  float time() const;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  struct OneShot {
    VoiceId voice;
    float volumeScale;
  };
  AudioMixer* mixer() const;
  bool canPlay(const char* what) const;
  void forgetEnded();

  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool paused_ = false;
  VoiceId voice_;
  std::vector<OneShot> oneShots_;
};

}  // namespace platform
