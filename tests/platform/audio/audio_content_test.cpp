// A sound source described in a scene file: its clip named by path, playing when the scene opens.

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/audio/AudioClipResources.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "support/QuietOptions.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(AudioContent, SourceFromASceneFilePlaysOnAwake) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const fs::path root =
      fs::temp_directory_path() / ("shardline_audio_scene_" + std::to_string(getpid()));
  fs::create_directories(root / "scenes");
  fs::create_directories(root / "sounds");
  // Overwriting lets the copy succeed when an earlier run left its files behind.
  fs::copy_file(SHARDLINE_TEST_DIR "/platform/audio/fixtures/tone_stereo_half_second.ogg",
                root / "sounds/tone.ogg", fs::copy_options::overwrite_existing);
  std::ofstream(root / "scenes/Room.json") << R"({"objects": [
    {"name": "Radio", "components": [
      {"type": "AudioSource", "clip": "sounds/tone.ogg", "volume": 0.5, "pitch": -2,
       "loop": false}]},
    {"name": "Quiet", "components": [
      {"type": "AudioSource", "clip": "tone", "playOnAwake": false}]}]})";
  {
    // The inner block destroys the library and then the engine before the clip cache is cleared
    // and the files are removed.
    Engine engine(test_support::quietOptions({.contentRoot = root}));
    engine.addModule<AudioSystem>();
    ContentLibrary library(root);
    library.install(engine);
    engine.openScene("Room");

    auto* radio = engine.find("Radio")->getComponent<AudioSource>();
    auto* quiet = engine.find("Quiet")->getComponent<AudioSource>();
    ASSERT_TRUE(radio && quiet);
    EXPECT_TRUE(radio->isPlaying());
    EXPECT_EQ(radio->volume(), 0.5f);
    // The negative pitch is kept as written, and the source still counts as playing.
    EXPECT_EQ(radio->pitch(), -2.0f);
    EXPECT_FALSE(quiet->isPlaying());
    // One source names the clip by path and the other by bare name; both must resolve to the same
    // object.
    EXPECT_EQ(quiet->clip, radio->clip);  // one decoded clip for both
    EXPECT_NEAR(radio->clip->length(), 0.5f, 0.01f);
  }
  // The cache is reached through a shared instance that outlives the engine, so it is emptied here
  // to keep this clip from later tests.
  AudioClipResources::instance().clear();
  fs::remove_all(root);
}

}  // namespace
}  // namespace platform
