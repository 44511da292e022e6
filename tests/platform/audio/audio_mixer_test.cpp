/*
 * Drives the mixer by hand in steps of 1/100 s, so voice lifetimes can be checked without real
 * time passing. Most tests run on a null output, where the position comes from the update calls
 * alone. A recording output shows which values and pauses reach the device. The last tests go
 * through AudioDevice, first headless and then on OpenAL. In each test the output is created
 * before the mixer that refers to it, and so outlives it.
 */
#include "platform/audio/AudioMixer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/audio/OpenALOutput.h"

namespace platform {
namespace {

VoiceSettings settings(float volume, float pitch, bool loop) {
  VoiceSettings s;
  s.volume = volume;
  s.pitch = pitch;
  s.loop = loop;
  return s;
}
VoiceSettings atPitch(float pitch) {
  return settings(1.0f, pitch, false);
}
VoiceSettings looping() {
  return settings(1.0f, 1.0f, true);
}

// A silent mono clip; only its length matters to these tests. For example, 0.5 s at rate 1000 is
// 500 samples.
std::shared_ptr<const AudioClip> clipOf(float seconds, int rate = 1000) {
  return std::make_shared<const AudioClip>(
      "clip", rate, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate), 0));
}

// Advances in frames of 1/100 s, as a game loop would.
void run(AudioMixer& mixer, float seconds) {
  // Adding 0.5 rounds to the nearest frame count. Plain truncation would lose a frame whenever the
  // float product falls just below a whole number.
  for (int i = 0; i < static_cast<int>(seconds * 100.0f + 0.5f); ++i) mixer.update(0.01f);
}

// The update of the frame a voice starts in: that frame's time passed before it started.
void startFrame(AudioMixer& mixer) {
  // Tests call this after play so that the time they run afterwards equals the time the voice has
  // played.
  mixer.update(0.01f);
}

// Records what reaches the device, to check the values are clamped there and only there.
struct RecordingOutput final : AudioOutput {
  // The -1 defaults are outside the clamped ranges, so a value that was never sent cannot pass for
  // a correct one.
  struct Slot {
    bool started = false;
    bool paused = false;
    float gain = -1.0f;
    float pitch = -1.0f;
  };
  // The size must match voiceCapacity(), because the methods below index by slot without a check.
  std::vector<Slot> slots = std::vector<Slot>(4);
  float master = -1.0f;
  const char* name() const override { return "recording"; }
  bool isNull() const override { return true; }
  int voiceCapacity() const override { return 4; }
  void start(int s, const std::shared_ptr<const AudioClip>&, float, float gain, float pitch,
             bool) override {
    // Starting resets the paused flag, so a slot that reads as paused after a start got a separate
    // pause call.
    slots[s] = {true, false, gain, pitch};
  }
  void stop(int s) override { slots[s].started = false; }
  void pause(int s) override { slots[s].paused = true; }
  void resume(int s) override { slots[s].paused = false; }
  void setGain(int s, float gain) override { slots[s].gain = gain; }
  void setPitch(int s, float pitch) override { slots[s].pitch = pitch; }
  void setLoop(int, bool) override {}
  void setMasterGain(float gain) override { master = gain; }
};

// In the last row pitch 10 is held to 3, so 0.3 s of sound takes 0.1 s; unclamped it would end
// after 0.03 s. Each voice is checked 0.02 s before its expected end and 0.01 s after it, which
// leaves room for rounding in the summed steps.
TEST(AudioMixer, VoiceEndsWhenLengthOverPitchHasPassed) {
  const struct {
    float length;
    float pitch;
    float endsAfter;  // seconds of real time
  } cases[] = {
      {1.0f, 1.0f, 1.0f},
      {1.0f, 2.0f, 0.5f},
      {0.5f, 0.5f, 1.0f},
      {0.3f, 10.0f, 0.1f},  // above the device's range: plays at kMaxDevicePitch
  };
  for (const auto& c : cases) {
    NullAudioOutput output;
    AudioMixer mixer(output);
    const VoiceId voice = mixer.play(clipOf(c.length), atPitch(c.pitch));
    startFrame(mixer);
    run(mixer, c.endsAfter - 0.02f);
    EXPECT_TRUE(mixer.isPlaying(voice)) << c.length << " s at pitch " << c.pitch;
    run(mixer, 0.03f);
    EXPECT_FALSE(mixer.isPlaying(voice)) << c.length << " s at pitch " << c.pitch;
    EXPECT_EQ(mixer.activeVoiceCount(), 0);
  }
}

// The pause lasts five times the clip's length, so a voice that kept counting would have ended.
// After resuming, 0.4 + 0.5 = 0.9 s is still inside the clip, and another 0.2 s passes its end. A
// paused voice is active but not playing.
TEST(AudioMixer, PauseHoldsThePositionAndResumeGoesOn) {
  NullAudioOutput output;
  AudioMixer mixer(output);
  const VoiceId voice = mixer.play(clipOf(1.0f), {});
  startFrame(mixer);
  EXPECT_EQ(mixer.position(voice), 0.0f);
  run(mixer, 0.4f);
  mixer.pause(voice);
  run(mixer, 5.0f);
  EXPECT_TRUE(mixer.isActive(voice));
  EXPECT_TRUE(mixer.isPaused(voice));
  EXPECT_FALSE(mixer.isPlaying(voice));
  EXPECT_NEAR(mixer.position(voice), 0.4f, 1e-4f);
  mixer.resume(voice);
  run(mixer, 0.5f);
  EXPECT_TRUE(mixer.isPlaying(voice));
  run(mixer, 0.2f);
  EXPECT_FALSE(mixer.isActive(voice));
}

TEST(AudioMixer, LoopingVoiceWrapsAndStopEndsIt) {
  NullAudioOutput output;
  AudioMixer mixer(output);
  const VoiceId voice = mixer.play(clipOf(0.5f), looping());
  startFrame(mixer);
  run(mixer, 1.7f);
  EXPECT_TRUE(mixer.isPlaying(voice));
  // 1.7 s through a 0.5 s clip is three full passes plus 0.2 s.
  EXPECT_NEAR(mixer.position(voice), 0.2f, 1e-3f);
  // Turning looping off lets the current pass finish: 0.3 s remain, and the 0.31 s run just covers
  // them.
  mixer.setLoop(voice, false);
  run(mixer, 0.31f);
  EXPECT_FALSE(mixer.isActive(voice));

  const VoiceId again = mixer.play(clipOf(0.5f), looping());
  mixer.stop(again);
  EXPECT_FALSE(mixer.isActive(again));
  EXPECT_NE(again, voice);
}

TEST(AudioMixer, StaleIdsStayStaleWhenTheSlotIsReused) {
  // A single slot forces the second voice into the place of the first, so the ids must differ in
  // something other than the slot.
  NullAudioOutput output(1);
  AudioMixer mixer(output);
  const VoiceId first = mixer.play(clipOf(0.1f), {});
  startFrame(mixer);
  run(mixer, 0.2f);
  const VoiceId second = mixer.play(clipOf(1.0f), {});
  EXPECT_EQ(first.slot, second.slot);
  EXPECT_FALSE(mixer.isPlaying(first));
  mixer.stop(first);  // must not stop the voice now in that slot
  EXPECT_TRUE(mixer.isPlaying(second));
}

TEST(AudioMixer, ListenerPauseSilencesAndFreezesEverything) {
  RecordingOutput output;
  AudioMixer mixer(output);
  const VoiceId playing = mixer.play(clipOf(1.0f), {});
  const VoiceId paused = mixer.play(clipOf(1.0f), {});
  startFrame(mixer);
  mixer.pause(paused);
  run(mixer, 0.3f);
  mixer.setListenerPaused(true);
  // A voice started while the listener is paused counts as playing but is held on the device at
  // once, so its 0.1 s clip survives the 3 s below.
  const VoiceId startedDuringPause = mixer.play(clipOf(0.1f), {});
  EXPECT_TRUE(output.slots[playing.slot].paused);
  EXPECT_TRUE(output.slots[startedDuringPause.slot].paused);
  run(mixer, 3.0f);
  EXPECT_TRUE(mixer.isPlaying(playing));  // the voices' own state is untouched
  EXPECT_TRUE(mixer.isPlaying(startedDuringPause));
  EXPECT_NEAR(mixer.position(playing), 0.3f, 1e-4f);

  mixer.setListenerPaused(false);
  EXPECT_FALSE(output.slots[playing.slot].paused);
  // Listener pause and voice pause are separate: lifting the first must resume only voices that
  // are not paused themselves.
  EXPECT_TRUE(output.slots[paused.slot].paused);  // its own pause still holds
  run(mixer, 0.2f);
  EXPECT_FALSE(mixer.isActive(startedDuringPause));
  EXPECT_TRUE(mixer.isPaused(paused));
}

// In the second row volume 2 and pitch -1 reach the device as 1 and 0; in the third, -1 and 7
// arrive as 0 and 3.
TEST(AudioMixer, ValuesAreClampedOnlyOnTheWayToTheDevice) {
  const struct {
    float volume, pitch, gain, devicePitch;
  } cases[] = {{0.5f, 1.5f, 0.5f, 1.5f}, {2.0f, -1.0f, 1.0f, 0.0f}, {-1.0f, 7.0f, 0.0f, 3.0f}};
  for (const auto& c : cases) {
    RecordingOutput output;
    AudioMixer mixer(output);
    const VoiceId voice = mixer.play(clipOf(1.0f), {});
    mixer.setVolume(voice, c.volume);
    mixer.setPitch(voice, c.pitch);
    EXPECT_EQ(output.slots[voice.slot].gain, c.gain) << c.volume;
    EXPECT_EQ(output.slots[voice.slot].pitch, c.devicePitch) << c.pitch;
    mixer.setListenerVolume(c.volume);
    // The getter returns the value as it was set, even when the device got a clamped one.
    EXPECT_EQ(mixer.listenerVolume(), c.volume);
    EXPECT_EQ(output.master, c.gain);
  }
}

// Pitch -1 reaches the device as 0, so the position never advances and the voice stays active
// until it is stopped or its pitch is raised.
TEST(AudioMixer, ZeroOrNegativePitchHoldsTheVoice) {
  NullAudioOutput output;
  AudioMixer mixer(output);
  const VoiceId voice = mixer.play(clipOf(0.2f), atPitch(-1.0f));
  run(mixer, 1.0f);
  EXPECT_TRUE(mixer.isPlaying(voice));
  EXPECT_EQ(mixer.position(voice), 0.0f);
}

// The looping voice is the oldest of all, yet it is passed over and the oldest one-shot gives up
// its slot.
TEST(AudioMixer, FullMixerMakesRoomFromTheOldestVoiceThatDoesNotLoop) {
  NullAudioOutput output(3);
  AudioMixer mixer(output);
  const VoiceId music = mixer.play(clipOf(5.0f), looping());
  const VoiceId older = mixer.play(clipOf(5.0f), {});
  const VoiceId newer = mixer.play(clipOf(5.0f), {});
  const VoiceId extra = mixer.play(clipOf(5.0f), {});
  EXPECT_TRUE(mixer.isPlaying(music));
  EXPECT_FALSE(mixer.isActive(older));
  EXPECT_TRUE(mixer.isPlaying(newer));
  EXPECT_TRUE(mixer.isPlaying(extra));

  NullAudioOutput small(1);
  AudioMixer loops(small);
  const VoiceId loop = loops.play(clipOf(1.0f), looping());
  // When every slot loops, play starts nothing and returns an id that tests false, so callers must
  // expect that.
  EXPECT_FALSE(loops.play(clipOf(1.0f), {}));  // nothing to take the place of
  EXPECT_TRUE(loops.isPlaying(loop));
}

// The mixer keeps tracking voices without a sound device, so game code sees the same playing
// state.
TEST(AudioDevice, HeadlessUsesTheNullOutput) {
  AudioDevice device(AudioDeviceMode::Headless);
  EXPECT_TRUE(device.isNull());
  EXPECT_EQ(device.description(), "null output (headless)");
  const VoiceId voice = device.mixer().play(clipOf(0.1f), {});
  EXPECT_TRUE(device.mixer().isPlaying(voice));
}

// The OpenAL path, on OpenAL Soft's own null backend so it runs without a sound card.
TEST(AudioDevice, OpenALOutputPlaysAndReleasesBuffers) {
  AudioDevice device(AudioDeviceMode::OpenALNullBackend);
  // Without a usable OpenAL the device falls back to the null output; the test is then skipped,
  // with the description as the reason.
  if (device.isNull()) GTEST_SKIP() << device.description();
  EXPECT_EQ(device.description(), "OpenAL Soft");
  AudioMixer& mixer = device.mixer();
  // The reference cast throws if the mixer runs on another output, which fails the test instead of
  // reading a wrong type.
  const auto& output = dynamic_cast<const OpenALOutput&>(mixer.output());
  {
    auto clip = clipOf(0.2f, 8000);
    // Out-of-range volume and pitch go through the real start call here, not just the recording
    // output.
    const VoiceId voice = mixer.play(clip, settings(2.0f, -3.0f, true));
    mixer.setPitch(voice, 1.0f);
    mixer.pause(voice);
    mixer.resume(voice);
    mixer.setListenerPaused(true);
    mixer.setListenerPaused(false);
    EXPECT_EQ(output.bufferCount(), 1);
    // Stopping detaches the buffer from its source; the block's end then drops the test's own
    // reference to the clip.
    mixer.stop(voice);
  }
  // The clip is gone and no source holds it: the next upload frees its buffer.
  const VoiceId other = mixer.play(clipOf(0.1f, 8000), {});
  EXPECT_TRUE(mixer.isPlaying(other));
  // Still one: the new clip's buffer was added and the old one freed. A leak would show as 2.
  EXPECT_EQ(output.bufferCount(), 1);
}

}  // namespace
}  // namespace platform
