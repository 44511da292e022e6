/*
 * Drives an audio source through a headless engine in quarter-second steps and compares its time,
 * playing state and the mixer's voice count with values worked out by hand. The fixture gives each
 * test a new engine, scene, object and source with a one-second silent clip, so playback state
 * starts afresh. The last test reads clip fields through a small load context instead, against
 * sound files in a temporary folder. It covers lookup by name and path, the shared decoded clip
 * and the exact error texts.
 */
#include "platform/audio/AudioSource.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "platform/audio/AudioClipResources.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "support/QuietOptions.h"

namespace platform {
namespace {

// The clip is mono at 1000 samples a second, so 0.25 seconds becomes 250 zero samples. A fraction
// of a sample is cut off by the cast.
std::shared_ptr<const AudioClip> clipOf(float seconds) {
  return std::make_shared<const AudioClip>(
      "clip", 1000, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 0));
}

EngineOptions headless() {
  return test_support::quietOptions();
}

struct AudioSourceTest : ::testing::Test {
  Engine engine{headless()};
  SceneObject* object = nullptr;
  AudioSource* source = nullptr;

  // The audio module goes in before the scene and the source are made, so it is there when the
  // source is added. The clip is assigned last, so adding the component happens while the source
  // has nothing to play.
  AudioSourceTest() {
    engine.addModule<AudioSystem>();
    engine.createScene("Test");
    object = &engine.createObject("Speaker");
    source = &object->addComponent<AudioSource>();
    source->clip = clipOf(1.0f);
  }
  // Quarter-second frames. A sound started between frames begins with the next one: the first
  // frame after play() leaves it at 0 (that time passed before it started).
  void frames(int n) {
    // Since the first frame after play() leaves the time at 0, n frames reach (n - 1) * 0.25
    // seconds: three frames give 0.5.
    for (int i = 0; i < n; ++i) engine.frame(0.25);
  }
};

TEST_F(AudioSourceTest, HeadlessEngineUsesTheNullOutput) {
  EXPECT_TRUE(engine.module<AudioSystem>()->device().isNull());
  EXPECT_TRUE(engine.log().contains("Audio: null output (headless)"));
}

TEST_F(AudioSourceTest, PlayPauseUnpauseStop) {
  source->play();
  EXPECT_TRUE(source->isPlaying());
  frames(3);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  source->pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  // Eight frames are two seconds, longer than the clip, so a pause that let time run on would end
  // the sound here.
  frames(8);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  source->unPause();
  // Resuming loses no frame, unlike play(): one frame moves the time straight from 0.5 to 0.75.
  frames(1);
  EXPECT_FLOAT_EQ(source->time(), 0.75f);
  source->play();  // restarts
  frames(1);
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  frames(1);
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  source->stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthUnlessItLoops) {
  source->play();
  // Four frames reach 0.75 seconds. The fifth reaches 1.0, the clip's length, and ends it.
  frames(4);
  EXPECT_TRUE(source->isPlaying());
  frames(1);
  EXPECT_FALSE(source->isPlaying());

  source->setLoop(true);
  source->play();
  // Eleven frames advance ten quarters, 2.5 seconds, which is two full loops and 0.5 into the
  // third.
  frames(11);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
}

TEST_F(AudioSourceTest, OneShotsMixACopyAndEndOnTheirOwn) {
  const auto shot = clipOf(0.5f);
  source->playOneShot(shot, 0.5f);
  source->playOneShot(shot);
  EXPECT_EQ(source->clip->length(), 1.0f);  // the source's clip is left alone
  EXPECT_TRUE(source->isPlaying());
  // Both voices are one-shots. The source's own clip was not started, so isPlaying() is true on
  // their account alone.
  EXPECT_EQ(engine.module<AudioSystem>()->mixer().activeVoiceCount(), 2);
  // The shots last 0.5 seconds: two frames reach 0.25, and the third ends them and frees both
  // voices.
  frames(2);
  EXPECT_TRUE(source->isPlaying());
  frames(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(engine.module<AudioSystem>()->mixer().activeVoiceCount(), 0);

  // A slower pitch makes them last longer: length / pitch.
  source->setPitch(0.5f);
  source->playOneShot(shot);
  // 0.5 / 0.5 makes one second, so four frames reach 0.75 and the fifth ends the shot.
  frames(4);
  EXPECT_TRUE(source->isPlaying());
  frames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingWithPlayOnAwakePlays) {
  source->play();
  source->playOneShot(clipOf(2.0f));
  // Disabling ends the clip and the one-shot alike, although the shot would run for two seconds.
  source->setEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(engine.module<AudioSystem>()->mixer().activeVoiceCount(), 0);
  source->play();  // a disabled source does not play
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(engine.log().contains("cannot play while disabled or inactive"));

  source->setEnabled(true);  // playOnAwake is on by default
  EXPECT_TRUE(source->isPlaying());
  object->setActive(false);
  EXPECT_FALSE(source->isPlaying());
  object->setActive(true);
  EXPECT_TRUE(source->isPlaying());

  // With the flag off, enabling stays silent. This shows that the earlier restarts came from
  // playOnAwake and were not a resumed sound.
  source->playOnAwake = false;
  source->setEnabled(false);
  source->setEnabled(true);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ValuesAreKeptAsSet) {
  source->setPitch(-1.0f);
  source->setVolume(3.0f);
  source->play();
  frames(4);
  EXPECT_EQ(source->pitch(), -1.0f);
  EXPECT_EQ(source->volume(), 3.0f);
  // The device cannot play backwards: at pitch 0 the sound holds where it is.
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  source->setPitch(2.0f);
  // At pitch 2 each frame covers 0.5 seconds of the clip. The sound had already begun, so no frame
  // is lost and two frames take it from 0 to its end.
  frames(2);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseSilencesEverythingAndKeepsStates) {
  source->play();
  frames(2);
  AudioListener::setPause(engine, true);
  EXPECT_TRUE(AudioListener::pause(engine));
  source->playOneShot(clipOf(0.25f));
  // Ten frames would outlast the 0.75 seconds left in the clip, so staying at 0.25 proves that the
  // pause holds it.
  frames(10);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  AudioListener::setPause(engine, false);
  frames(1);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);

  AudioListener::setVolume(engine, 1.5f);
  EXPECT_EQ(AudioListener::volume(engine), 1.5f);
}

TEST_F(AudioSourceTest, SoundRunsInRealTimeWhateverTheTimeScale) {
  // Scaled time stands still at 0, yet five frames still finish the one-second clip.
  engine.time().setTimeScale(0.0f);
  source->play();
  frames(5);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, BackgroundSilencesUntilResumed) {
  source->play();
  frames(2);
  // The event is only posted here, but none of the next four frames moves the sound, so it takes
  // effect before the first of them advances it.
  engine.postLifeEvent(LifeEvent::Paused);
  frames(4);
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  EXPECT_FALSE(AudioListener::pause(engine));  // the game's own pause flag is untouched
  engine.postLifeEvent(LifeEvent::Resumed);
  frames(1);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
}

// Reads fields as the scene loader does, naming where it is.
struct FieldContext final : LoadContext {
  // Must be set before engine() is called, which dereferences it unchecked.
  Engine* engine_ = nullptr;
  std::filesystem::path root;
  Engine& engine() override { return *engine_; }
  SceneObject* objectById(const std::string&) override { return nullptr; }
  // Runs deferred work at once, as there is no larger load here to wait for.
  void defer(std::function<void()> fn) override { fn(); }
  std::string where() const override { return "scenes/Game.json: object 'Glass': field 'clip'"; }
  std::filesystem::path contentRoot() const override { return root; }
};

TEST_F(AudioSourceTest, ClipFieldsLoadSoundsByPathOrName) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's folders.
  const fs::path root = fs::temp_directory_path() / ("shardline_audio_" + std::to_string(getpid()));
  fs::create_directories(root / "sounds");
  fs::copy_file(SHARDLINE_TEST_DIR "/platform/audio/fixtures/tone_stereo_half_second.ogg",
                root / "sounds/tone.ogg", fs::copy_options::overwrite_existing);
  // Opens as a file but holds no format chunk, so it reaches a later error than a missing file
  // does.
  std::ofstream(root / "sounds/broken.wav") << "RIFF....WAVEjunk";
  FieldContext ctx;
  ctx.engine_ = &engine;
  ctx.root = root;

  std::shared_ptr<const AudioClip> clip;
  FieldTraits<std::shared_ptr<const AudioClip>>::read("tone", clip, ctx);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->resourcePath(), "sounds/tone.ogg");
  EXPECT_EQ(FieldTraits<std::shared_ptr<const AudioClip>>::write(clip), "sounds/tone.ogg");
  std::shared_ptr<const AudioClip> again;
  FieldTraits<std::shared_ptr<const AudioClip>>::read("sounds/tone.ogg", again, ctx);
  // Compares pointers: the bare name and the full path must lead to the same clip object.
  EXPECT_EQ(again, clip);  // decoded once

  const struct {
    nlohmann::json value;
    const char* message;
  } cases[] = {
      {"sounds/glass_break_1.wav", "sounds/glass_break_1.wav: cannot open sound file"},
      {"missing", "sounds/missing.wav: cannot open sound file"},
      {"sounds/broken.wav", "sounds/broken.wav: no format chunk"},
      {"../outside.wav", "sound path '../outside.wav' leaves the content folder"},
      {3, "expected a sound path or name (a string), got an integer"},
  };
  for (const auto& c : cases) {
    try {
      FieldTraits<std::shared_ptr<const AudioClip>>::read(c.value, clip, ctx);
      // Reached only when read() did not throw.
      ADD_FAILURE() << c.value;
    } catch (const ContentError& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("scenes/Game.json: object 'Glass': field 'clip': ") + c.message);
    }
  }
  // The clip cache is a process-wide instance that outlives this test, so it is emptied before the
  // folder behind it goes.
  AudioClipResources::instance().clear();
  fs::remove_all(root);
}

}  // namespace
}  // namespace platform
