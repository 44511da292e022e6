#include "platform/audio/AudioClip.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

void put16(Bytes& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void put32(Bytes& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
void putTag(Bytes& b, const char* tag) {
  b.insert(b.end(), tag, tag + 4);
}

struct WavLayout {
  unsigned bits = 16;
  unsigned channels = 1;
  Bytes data;
  std::uint32_t rate = 8000;
  unsigned tag = 1;
  bool extensible = false;
  bool oddChunkFirst = false;       // an odd-sized chunk before "data" (needs a pad byte)
  std::uint32_t listBytes = 0;      // a chunk of this size before "fmt " (notes, tags)
  std::uint32_t declaredExtra = 0;  // data size declared larger than what is there
};

WavLayout pcm(unsigned bits, unsigned channels, Bytes data) {
  WavLayout layout;
  layout.bits = bits;
  layout.channels = channels;
  layout.data = std::move(data);
  return layout;
}
WavLayout extensible(WavLayout s) {
  s.extensible = true;
  return s;
}
WavLayout oddChunkFirst(WavLayout s) {
  s.oddChunkFirst = true;
  return s;
}
WavLayout declaredLonger(WavLayout s) {
  s.declaredExtra = 100;
  return s;
}
WavLayout withRate(WavLayout s, std::uint32_t rate) {
  s.rate = rate;
  return s;
}
WavLayout withTag(WavLayout s, unsigned tag) {
  s.tag = tag;
  return s;
}

Bytes makeWav(const WavLayout& s) {
  Bytes b = {'R', 'I', 'F', 'F'};
  put32(b, 0);  // readers must not rely on the RIFF size
  putTag(b, "WAVE");
  if (s.listBytes > 0) {
    putTag(b, "LIST");
    put32(b, s.listBytes);
    b.insert(b.end(), s.listBytes + (s.listBytes & 1), 'x');
  }
  putTag(b, "fmt ");
  put32(b, s.extensible ? 40 : 16);
  put16(b, s.extensible ? 0xFFFE : s.tag);
  put16(b, s.channels);
  put32(b, s.rate);
  put32(b, s.rate * s.channels * s.bits / 8);
  put16(b, s.channels * s.bits / 8);
  put16(b, s.bits);
  if (s.extensible) {
    put16(b, 22);
    put16(b, s.bits);
    put32(b, 0);
    put16(b, s.tag);  // sub-format GUID, first two bytes carry the format
    for (int i = 0; i < 14; ++i) b.push_back(0);
  }
  if (s.oddChunkFirst) {
    putTag(b, "LIST");
    put32(b, 3);
    for (std::uint8_t c : {'a', 'b', 'c', '\0'}) b.push_back(c);
  }
  putTag(b, "data");
  put32(b, static_cast<std::uint32_t>(s.data.size()) + s.declaredExtra);
  b.insert(b.end(), s.data.begin(), s.data.end());
  return b;
}

TEST(AudioClip, DecodesPcmWav) {
  struct Case {
    const char* what;
    WavLayout layout;
    int channels;
    std::vector<std::int16_t> samples;
  };
  const Case cases[] = {
      {"8-bit mono is unsigned around 128",
       pcm(8, 1, {128, 255, 0, 129}),
       1,
       {0, 32512, -32768, 256}},
      {"16-bit stereo",
       pcm(16, 2, {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F}),
       2,
       {1, -1, -32768, 32767}},
      {"extensible header with PCM inside", extensible(pcm(16, 1, {0x10, 0x00})), 1, {16}},
      {"odd chunk before the data is padded", oddChunkFirst(pcm(16, 1, {0x02, 0x00})), 1, {2}},
      {"declared data longer than the file",
       declaredLonger(pcm(16, 1, {0x03, 0x00, 0x04})),
       1,
       {3}},
  };
  for (const Case& c : cases) {
    const AudioClip clip = AudioClip::decode(makeWav(c.layout), "sounds/test.wav");
    EXPECT_EQ(clip.name(), "test") << c.what;
    EXPECT_EQ(clip.channels(), c.channels) << c.what;
    EXPECT_EQ(std::vector<std::int16_t>(clip.samples().begin(), clip.samples().end()), c.samples)
        << c.what;
  }
}

TEST(AudioClip, LengthIsFramesOverRate) {
  // A quarter of a second of 16-bit stereo at 8000 Hz.
  const WavLayout layout = pcm(16, 2, Bytes(8000 * 2 * 2 / 4, 0));
  const AudioClip clip = AudioClip::decode(makeWav(layout), "quarter.wav");
  EXPECT_EQ(clip.frameCount(), 2000u);
  EXPECT_FLOAT_EQ(clip.length(), 0.25f);
}

TEST(AudioClip, BadFilesAreNamedErrors) {
  Bytes noData = makeWav(pcm(16, 1, {}));
  noData.resize(noData.size() - 8);  // drop the data chunk header
  Bytes damagedFormat = makeWav(pcm(16, 1, {0, 0}));
  damagedFormat[16] = 0xF0;  // fmt size past the end of the file
  const struct {
    const char* what;
    Bytes bytes;
    const char* message;
  } cases[] = {
      {"empty", {}, "sounds/x.wav: not a WAV or OGG file"},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "sounds/x.wav: not a WAV or OGG file"},
      {"RIFF but not WAVE",
       {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '},
       "sounds/x.wav: not a RIFF WAVE file"},
      {"no data", noData, "sounds/x.wav: no data chunk"},
      {"damaged format", damagedFormat, "sounds/x.wav: damaged format chunk"},
      {"24-bit", makeWav(pcm(24, 1, {0, 0, 0})), "sounds/x.wav: unsupported sample size"},
      {"float", makeWav(withTag(pcm(32, 1, {0, 0, 0, 0}), 3)),
       "sounds/x.wav: unsupported encoding 3"},
      {"three channels", makeWav(pcm(16, 3, {0, 0, 0, 0, 0, 0})),
       "sounds/x.wav: unsupported channel count 3"},
      {"no sample rate", makeWav(withRate(pcm(16, 1, {0, 0}), 0)),
       "sounds/x.wav: unsupported sample rate 0"},
      {"broken ogg", {'O', 'g', 'g', 'S', 1, 2, 3}, "sounds/x.wav: not a valid Ogg Vorbis file"},
  };
  for (const auto& c : cases) {
    try {
      AudioClip::decode(c.bytes, "sounds/x.wav");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << c.what << ": " << e.what();
    }
  }
}

TEST(AudioClip, DecodesOggVorbis) {
  const AudioClip clip = AudioClip::load(
      SHARDLINE_TEST_DIR "/platform/audio/fixtures/tone_stereo_half_second.ogg", "tone.ogg");
  EXPECT_EQ(clip.channels(), 2);
  EXPECT_EQ(clip.sampleRate(), 22050);
  EXPECT_NEAR(clip.length(), 0.5f, 0.01f);
  // A sine at half scale: loud, but not clipping.
  int peak = 0;
  for (std::int16_t s : clip.samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_GT(peak, 12000);
  EXPECT_LT(peak, 20000);
}

TEST(AudioClip, LoadedWavReadsItsSamplesWhenAskedAndAgainAfterLettingThemGo) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("shardline-clip-" + std::to_string(getpid()) + ".wav");
  const auto write = [&](const Bytes& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  };
  write(makeWav(pcm(16, 2, {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F})));
  const AudioClip clip = AudioClip::load(file, "sounds/pair.wav");
  EXPECT_EQ(clip.name(), "pair");
  EXPECT_EQ(clip.frameCount(), 2u);
  EXPECT_FLOAT_EQ(clip.length(), 2.0f / 8000.0f);
  const std::vector<std::int16_t> expected = {1, -1, -32768, 32767};
  const auto samples = [&] {
    return std::vector<std::int16_t>(clip.samples().begin(), clip.samples().end());
  };
  EXPECT_EQ(samples(), expected);
  clip.releaseSamples();
  EXPECT_EQ(samples(), expected) << "read again from the file";
  // A file replaced by another sound is not this clip any more: silence, not its samples.
  write(makeWav(pcm(16, 1, {0x05, 0x00})));
  clip.releaseSamples();
  EXPECT_TRUE(samples().empty());
  std::filesystem::remove(file);
  clip.releaseSamples();
  EXPECT_TRUE(samples().empty());
  // A damaged file is still an error at load, not at first use.
  write({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
  EXPECT_THROW(AudioClip::load(file, "sounds/pair.wav"), std::runtime_error);
  std::filesystem::remove(file);
}

// A clip loaded from a file reads its layout from the first bytes; chunks before the samples
// that reach past them are read on. Samples read at first use are those of the file, a file whose
// samples were cut short before the load keeps what is there, one cut short afterwards is silent.
TEST(AudioClip, LoadedWavLayoutFromTheFileHead) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("shardline-head-" + std::to_string(getpid()) + ".wav");
  const auto write = [&](const Bytes& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  };
  Bytes tone;
  for (int i = 0; i < 30000; ++i) put16(tone, static_cast<unsigned>(i * 7) & 0xFFFF);
  std::vector<std::int16_t> expected;
  for (int i = 0; i < 30000; ++i)
    expected.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(i * 7)));
  const auto samplesOf = [](const AudioClip& clip) {
    return std::vector<std::int16_t>(clip.samples().begin(), clip.samples().end());
  };
  struct Case {
    const char* what;
    WavLayout layout;
    std::size_t frames;
  };
  WavLayout longNotes = pcm(16, 1, tone);
  longNotes.listBytes = 50001;  // the format chunk starts past the first reads
  const Case cases[] = {
      {"plain", pcm(16, 1, tone), 30000},
      {"notes before the format", longNotes, 30000},
      {"data declared longer than the file", declaredLonger(pcm(16, 1, tone)), 30000},
  };
  for (const Case& c : cases) {
    write(makeWav(c.layout));
    const AudioClip clip = AudioClip::load(file, "sounds/tone.wav");
    EXPECT_EQ(clip.frameCount(), c.frames) << c.what;
    EXPECT_EQ(samplesOf(clip), expected) << c.what;
  }
  // Cut short at load: the frames that are there (an odd byte is not a frame).
  Bytes cut = makeWav(pcm(16, 1, tone));
  cut.resize(cut.size() - 2 * 10000 - 1);
  write(cut);
  const AudioClip shorter = AudioClip::load(file, "sounds/tone.wav");
  EXPECT_EQ(shorter.frameCount(), 19999u);
  EXPECT_EQ(samplesOf(shorter),
            std::vector<std::int16_t>(expected.begin(), expected.begin() + 19999));
  // Cut short after the load: silence at first use, not a read past the end.
  write(makeWav(pcm(16, 1, tone)));
  const AudioClip later = AudioClip::load(file, "sounds/tone.wav");
  write(cut);
  EXPECT_TRUE(samplesOf(later).empty());
  // A header cut inside the format chunk is an error at load, naming the file.
  Bytes headerOnly = makeWav(pcm(16, 1, {}));
  headerOnly.resize(30);
  write(headerOnly);
  try {
    AudioClip::load(file, "sounds/tone.wav");
    ADD_FAILURE() << "a cut header was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "sounds/tone.wav: damaged format chunk");
  }
  std::filesystem::remove(file);
}

TEST(AudioClip, MissingFileIsANamedError) {
  EXPECT_THROW(
      {
        try {
          AudioClip::load("/nonexistent/a.wav", "sounds/a.wav");
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "sounds/a.wav: cannot open sound file");
          throw;
        }
      },
      std::runtime_error);
}

}  // namespace
}  // namespace platform
