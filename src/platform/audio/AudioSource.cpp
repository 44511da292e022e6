/*
 * Turns a source's settings into mixer voices: one for the clip, in voice_, and one for each
 * one-shot, in oneShots_. Setters store the value before passing it to live voices, so a value set
 * without a mixer still counts at the next play(). Whether something sounds is asked of the mixer
 * by id, while paused_ belongs to the source and also holds one-shots added later. Ids of ended
 * voices may linger, since the mixer ignores them.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClipResources.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace platform {

namespace {

const Registration<AudioSource> registration("AudioSource", [](auto& t) {
  t.field("clip", &AudioSource::clip);
  t.property("volume", &AudioSource::volume, &AudioSource::setVolume);
  t.property("pitch", &AudioSource::pitch, &AudioSource::setPitch);
  t.property("loop", &AudioSource::loop, &AudioSource::setLoop);
  t.field("playOnAwake", &AudioSource::playOnAwake);
  t.operation("Play", &AudioSource::play);
  t.operation("Stop", &AudioSource::stop);
  t.operation("Pause", &AudioSource::pause);
  t.operation("UnPause", &AudioSource::unPause);
});

}  // namespace

AudioMixer* AudioSource::mixer() const {
  if (!attached()) return nullptr;
  AudioSystem* system = engine().module<AudioSystem>();
  return system ? &system->mixer() : nullptr;
}

bool AudioSource::canPlay(const char* what) const {
  if (!isActiveAndEnabled()) {
    engine().log().warning(std::string("AudioSource on '") + object().name() + "': cannot " + what +
                           " while disabled or inactive");
    return false;
  }
  if (!mixer()) {
    engine().log().warning(std::string("AudioSource on '") + object().name() +
                           "': the engine has no AudioSystem");
    return false;
  }
  return true;
}

// Called before a one-shot is added, so the list does not keep growing with sounds that have
// played through.
void AudioSource::forgetEnded() {
  if (AudioMixer* m = mixer()) {
    std::erase_if(oneShots_, [&](const OneShot& s) { return !m->isActive(s.voice); });
  }
}

void AudioSource::setVolume(float volume) {
  volume_ = volume;
  if (AudioMixer* m = mixer()) {
    m->setVolume(voice_, volume_);
    // Each one-shot keeps its own scale so the product can be formed again: with scale 0.5,
    // raising the source's volume from 0.4 to 0.8 moves it from 0.2 to 0.4.
    for (const OneShot& s : oneShots_) m->setVolume(s.voice, volume_ * s.volumeScale);
  }
}

void AudioSource::setPitch(float pitch) {
  pitch_ = pitch;
  if (AudioMixer* m = mixer()) {
    m->setPitch(voice_, pitch_);
    for (const OneShot& s : oneShots_) m->setPitch(s.voice, pitch_);
  }
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  // One-shots are left out: they start with the default loop flag, false, and play once.
  if (AudioMixer* m = mixer()) m->setLoop(voice_, loop_);
}

void AudioSource::play() {
  if (!canPlay("play")) return;
  AudioMixer& m = *mixer();
  // The old voice goes first, which frees its slot for the restart; this happens even when the
  // clip is now null.
  m.stop(voice_);
  voice_ = {};
  paused_ = false;
  for (const OneShot& s : oneShots_) m.resume(s.voice);  // playing again unpauses the source
  if (!clip) return;
  VoiceSettings settings;
  settings.volume = volume_;
  settings.pitch = pitch_;
  settings.loop = loop_;
  voice_ = m.play(clip, settings);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot) {
    if (attached()) {
      engine().log().warning("AudioSource on '" + object().name() +
                             "': playOneShot was given no clip");
    }
    return;
  }
  if (!canPlay("play a one-shot")) return;
  AudioMixer& m = *mixer();
  forgetEnded();
  VoiceSettings settings;
  settings.volume = volume_ * volumeScale;
  settings.pitch = pitch_;
  const VoiceId voice = m.play(std::move(oneShot), settings);
  // Happens when every voice is busy and looping; there is nothing to track.
  if (!voice) return;
  // On a paused source the one-shot waits at its beginning until unPause() or play().
  if (paused_) m.pause(voice);
  oneShots_.push_back({voice, volumeScale});
}

void AudioSource::stop() {
  if (AudioMixer* m = mixer()) {
    m->stop(voice_);
    for (const OneShot& s : oneShots_) m->stop(s.voice);
  }
  // Reset even without a mixer, so no old ids or pause survive into a later play().
  voice_ = {};
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::pause() {
  paused_ = true;
  if (AudioMixer* m = mixer()) {
    m->pause(voice_);
    for (const OneShot& s : oneShots_) m->pause(s.voice);
  }
}

void AudioSource::unPause() {
  paused_ = false;
  if (AudioMixer* m = mixer()) {
    m->resume(voice_);
    for (const OneShot& s : oneShots_) m->resume(s.voice);
  }
}

bool AudioSource::isPlaying() const {
  const AudioMixer* m = mixer();
  if (!m) return false;
  if (m->isPlaying(voice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](const OneShot& s) { return m->isPlaying(s.voice); });
}

float AudioSource::time() const {
  const AudioMixer* m = mixer();
  // Follows the clip's voice alone; one-shots do not count, so this can be 0 while isPlaying() is
  // true.
  return m ? m->position(voice_) : 0.0f;
}

void AudioSource::onEnable() {
  // Runs at each enabling, not just the first; as disabling stops the source, the clip starts over
  // from the beginning.
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
  stop();
}

void AudioSource::onDestroy() {
  stop();
}

}  // namespace platform
