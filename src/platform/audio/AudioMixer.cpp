/*
 * Keeps the state of each voice in a fixed table of slots and mirrors changes to the output, never
 * reading playing state back from it. play() claims a slot and hands out an id; later calls look
 * the id up with find(), so a stale one does nothing. update() moves positions by real time and
 * ends finished voices through end(), the same path that stop() and freeSlot() take.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

AudioMixer::AudioMixer(AudioOutput& output)
    : output_(output), voices_(static_cast<std::size_t>(std::max(1, output.voiceCapacity()))) {}

AudioMixer::~AudioMixer() {
  for (std::size_t slot = 0; slot < voices_.size(); ++slot) {
    if (voices_[slot].active) output_.stop(static_cast<int>(slot));
  }
}

float AudioMixer::deviceGain(float volume) {
  // NaN is tested first because std::clamp would hand it through unchanged to the device.
  return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::devicePitch(float pitch) {
  return std::isnan(pitch) ? 0.0f : std::clamp(pitch, 0.0f, kMaxDevicePitch);
}

AudioMixer::Voice* AudioMixer::find(VoiceId voice) {
  if (!voice || voice.slot >= voices_.size()) return nullptr;
  Voice& v = voices_[voice.slot];
  // The generation tells apart the voices that use one slot in turn: an id with slot 3, generation
  // 1 no longer matches once slot 3 has been started again as generation 2.
  return v.active && v.generation == voice.generation ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::find(VoiceId voice) const {
  return const_cast<AudioMixer*>(this)->find(voice);
}

int AudioMixer::freeSlot() {
  int oldest = -1;
  for (std::size_t slot = 0; slot < voices_.size(); ++slot) {
    const Voice& v = voices_[slot];
    if (!v.active) return static_cast<int>(slot);
    // Age goes by start order, not by position, which pitch and pauses distort. A paused voice can
    // be chosen too.
    if (!v.settings.loop &&
        (oldest < 0 || v.startOrder < voices_[static_cast<std::size_t>(oldest)].startOrder)) {
      oldest = static_cast<int>(slot);
    }
  }
  if (oldest >= 0) end(oldest);
  return oldest;
}

void AudioMixer::end(int slot) {
  Voice& v = voices_[static_cast<std::size_t>(slot)];
  output_.stop(slot);
  v.active = false;
  v.paused = false;
  v.clip.reset();
  v.position = 0.0f;
}

VoiceId AudioMixer::play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
  if (!clip) return {};
  const int slot = freeSlot();
  if (slot < 0) return {};
  Voice& v = voices_[static_cast<std::size_t>(slot)];
  // Wraps to 1 instead of 0, since generation 0 means "no voice" and the new id would look empty.
  v.generation = v.generation == UINT32_MAX ? 1 : v.generation + 1;
  v.active = true;
  v.paused = false;
  v.fresh = true;
  v.clip = std::move(clip);
  v.settings = settings;
  v.position = 0.0f;
  v.startOrder = ++starts_;
  output_.start(slot, v.clip, 0.0f, deviceGain(settings.volume), devicePitch(settings.pitch),
                settings.loop);
  // The voice is started and held at once, so it is heard when the listener resumes. Its own
  // paused flag stays false: the two pauses are independent.
  if (listenerPaused_) output_.pause(slot);
  return VoiceId{static_cast<std::uint32_t>(slot), v.generation};
}

void AudioMixer::stop(VoiceId voice) {
  if (find(voice)) end(static_cast<int>(voice.slot));
}

void AudioMixer::pause(VoiceId voice) {
  Voice* v = find(voice);
  if (!v || v->paused) return;
  v->paused = true;
  // Under a listener pause the output slot is already held, so only the flag changes;
  // setListenerPaused(false) then leaves this voice paused.
  if (!listenerPaused_) output_.pause(static_cast<int>(voice.slot));
}

void AudioMixer::resume(VoiceId voice) {
  Voice* v = find(voice);
  if (!v || !v->paused) return;
  v->paused = false;
  if (!listenerPaused_) output_.resume(static_cast<int>(voice.slot));
}

void AudioMixer::setVolume(VoiceId voice, float volume) {
  if (Voice* v = find(voice)) {
    v->settings.volume = volume;
    output_.setGain(static_cast<int>(voice.slot), deviceGain(volume));
  }
}

void AudioMixer::setPitch(VoiceId voice, float pitch) {
  if (Voice* v = find(voice)) {
    v->settings.pitch = pitch;
    output_.setPitch(static_cast<int>(voice.slot), devicePitch(pitch));
  }
}

void AudioMixer::setLoop(VoiceId voice, bool loop) {
  if (Voice* v = find(voice)) {
    v->settings.loop = loop;
    output_.setLoop(static_cast<int>(voice.slot), loop);
  }
}

bool AudioMixer::isActive(VoiceId voice) const {
  return find(voice) != nullptr;
}

bool AudioMixer::isPlaying(VoiceId voice) const {
  const Voice* v = find(voice);
  return v && !v->paused;
}

bool AudioMixer::isPaused(VoiceId voice) const {
  const Voice* v = find(voice);
  return v && v->paused;
}

float AudioMixer::position(VoiceId voice) const {
  const Voice* v = find(voice);
  return v ? v->position : 0.0f;
}

int AudioMixer::activeVoiceCount() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void AudioMixer::update(float realSeconds) {
  const bool advance = !listenerPaused_ && realSeconds > 0.0f && std::isfinite(realSeconds);
  for (std::size_t slot = 0; slot < voices_.size(); ++slot) {
    Voice& v = voices_[slot];
    // Cleared even when time does not advance, so a voice started during a listener pause counts
    // in full from the first update after it.
    const bool fresh = std::exchange(v.fresh, false);
    if (!advance || !v.active || v.paused || fresh) continue;
    const float length = v.clip->length();
    v.position += realSeconds * devicePitch(v.settings.pitch);
    if (v.settings.loop) {
      // Keeps the overshoot so loops stay in time: in a 2 s clip at pitch 1, position 1.9 plus a
      // step of 0.3 gives 2.2, which wraps to 0.2.
      v.position = length > 0.0f ? std::fmod(v.position, length) : 0.0f;
    } else if (v.position >= length) {
      end(static_cast<int>(slot));
    }
  }
}

void AudioMixer::setListenerVolume(float volume) {
  listenerVolume_ = volume;
  output_.setMasterGain(deviceGain(volume));
}

void AudioMixer::setListenerPaused(bool paused) {
  if (paused == listenerPaused_) return;
  listenerPaused_ = paused;
  for (std::size_t slot = 0; slot < voices_.size(); ++slot) {
    const Voice& v = voices_[slot];
    // Voices paused on their own are skipped both ways, so a listener resume does not wake them.
    if (!v.active || v.paused) continue;
    if (paused) {
      output_.pause(static_cast<int>(slot));
    } else {
      output_.resume(static_cast<int>(slot));
    }
  }
}

}  // namespace platform
