// Tests of the sound generator: recipe errors, determinism, the WAV format, the echo variant,
// seamless loops, and every shipped recipe.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Filter.h"
#include "Pitch.h"
#include "RecipeError.h"
#include "RecipeParser.h"
#include "Renderer.h"
#include "WavWriter.h"

namespace soundgen {
namespace {

// The third argument is the file label that error messages must carry, so a recipe parsed as
// "broken" is reported as broken.json.
Recipe parse(const std::string& json, const std::string& name = "test_sound") {
  return RecipeParser::parseText(json, name, name + ".json");
}

double peakOf(const Samples& s) {
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

// Covers the half-open range from..to; `to` must be greater than `from`, or the division has no
// meaning.
double rms(const Samples& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += s[i] * s[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

// The sample-to-sample steps inside a sound, sorted.
std::vector<double> stepsOf(const Samples& s) {
  // Ascending order lets callers read a percentile by index. The step from the last sample back to
  // the first is not included; seamOf() measures that one.
  std::vector<double> steps;
  for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
  std::sort(steps.begin(), steps.end());
  return steps;
}

// Needs at least one sample, since front() and back() are undefined on an empty vector.
double seamOf(const Samples& s) {
  return std::abs(s.front() - s.back());
}

// For smooth content: the jump from the last sample back to the first is no bigger than
// nearly all steps inside the loop (a cut-off note or drone would jump by its amplitude), and
// no step inside stands out either.
void expectSeamless(const Samples& s, const std::string& what) {
  // A 4 s loop has 176399 steps, so this reads index 174635 and leaves 1763 steps, about 1%,
  // beyond it.
  const auto steps = stepsOf(s);
  EXPECT_LE(seamOf(s), steps[steps.size() * 99 / 100])
      << what << ": the loop clicks where it joins";
  // The largest step may be at most twice the 99.9th percentile. A lone click stands far above
  // that, while a smooth wave has many steps close to its maximum.
  EXPECT_LE(steps.back(), 2 * steps[steps.size() * 999 / 1000]) << what << ": a click inside";
}

// Share of the energy above (highpass) or below (lowpass) `hz`, through a steep
// four-pole filter.
double energyShare(const Samples& s, Filter::Type type, double hz) {
  // Both filters share the same settings but run in series as separate objects, so each keeps its
  // own state. The time passed to them stays 0, so nothing that depends on time moves during the
  // measurement.
  Filter::Params params;
  params.type = type;
  params.cutoff = hz;
  Filter a(params), b(params);
  double part = 0, all = 0;
  for (double v : s) {
    const double f = b.process(a.process(v, 0), 0);
    part += f * f;
    all += v * v;
  }
  // A silent sound would give 0 / 0, so the input needs some energy.
  return part / all;
}

// Both layers draw random numbers, which lets the determinism test tell one seed from another. The
// length of 0.5 s gives the 22050 samples that the echo test counts on.
constexpr const char* kOneShot = R"({
  "seed": 5, "length": 0.5,
  "layers": [
    {"type": "noise", "envelope": {"attack": 0.001, "decay": 0.2, "sustain": 0},
     "filters": [{"type": "bandpass", "cutoff": 1000, "q": 2}]},
    {"type": "scatter", "count": 12, "spread": 0.3, "freq": [1000, 4000], "decay": [0.05, 0.1],
     "voice": {"type": "tone", "envelope": {"sustain": 0}}}
  ]
})";

// A loop whose last notes ring past its end (one of them for longer than the whole loop) and
// whose drone never stops: all of it must carry over into its start. Smooth waves only, so a
// seam shows as a jump.
constexpr const char* kLoop = R"({
  "seed": 9, "loop": true,
  "layers": [{"type": "noise", "drone": true, "gain": 0.2,
              "filters": [{"type": "lowpass", "cutoff": 800}, {"type": "lowpass", "cutoff": 800}]}],
  "music": {
    "bpm": 120, "bars": 2, "steps_per_beat": 2,
    "instruments": {
      "pluck": {"type": "tone", "envelope": {"attack": 0.002, "decay": 1.5, "sustain": 0},
                "partials": [{"ratio": 1}, {"ratio": 2, "gain": 0.5}, {"ratio": 3, "gain": 0.3}]},
      "bell": {"type": "tone", "envelope": {"attack": 0.002, "decay": 30, "sustain": 0}}
    },
    "tracks": [
      {"instrument": "pluck", "gate": 0, "steps": ". . . . . . . . . . . . . . A3 E4"},
      {"instrument": "bell", "gate": 0, "gain": 0.5, "steps": ". . . . . . . . . . C2 . . . . ."}
    ]
  }
})";

TEST(RecipeParser, BadRecipeNamesFileAndField) {
  struct Case {
    const char* json;
    const char* field;
  };
  // `field` is the exact path expected from the error, with indices from 0. The two misspelt
  // filters differ on purpose: without a cutoff the missing key is reported, and with one present
  // the unknown key is.
  const Case cases[] = {
      {R"({"length": 1, "layers": [{"type": "tone", "freq": 440}]})", "seed"},
      {R"({"seed": 1, "length": -2, "layers": [{"type": "tone", "freq": 440}]})", "length"},
      {R"({"seed": 1, "length": 1, "layers": [{"type": "tone", "freq": 440},
          {"type": "tone", "freq": 440, "wave": "sawtooth"}]})",
       "layers[1].wave"},
      {R"({"seed": 1, "length": 1, "layers": [{"type": "noise",
          "filters": [{"type": "lowpass", "cutof": 300}]}]})",
       "layers[0].filters[0].cutoff"},
      {R"({"seed": 1, "length": 1, "layers": [{"type": "noise",
          "filters": [{"type": "lowpass", "cutoff": 300, "cutof": 300}]}]})",
       "layers[0].filters[0].cutof"},
      {R"({"seed": 1, "length": 1, "layers": [{"type": "tone", "freq": 440, "freq_end": 220}]})",
       "layers[0].glide"},
      {R"({"seed": 1, "length": 1, "layers": [{"type": "tone", "note": "H4"}]})", "layers[0].note"},
      {R"({"seed": 1, "length": 1, "layers": [{"type": "noise", "freq": 440}]})", "layers[0].freq"},
      {R"({"seed": 1, "length": 1, "loop": true, "layers": [{"type": "tone", "freq": 440}]})",
       "layers[0]"},
      {R"({"seed": 1, "length": 1, "layers": [{"type": "scatter", "count": 3,
          "voice": {"type": "tone"}}]})",
       "layers[0].voice"},
      {R"({"seed": 1, "music": {"bpm": 120, "bars": 1, "instruments": {"k": {"type": "noise",
          "envelope": {"decay": 0.1, "sustain": 0}}}, "tracks": [{"instrument": "snare",
          "steps": "x . . ."}]}})",
       "music.tracks[0].instrument"},
      {R"({"seed": 1, "music": {"bpm": 120, "bars": 1, "instruments": {"k": {"type": "noise",
          "envelope": {"decay": 0.1, "sustain": 0}}}, "tracks": [{"instrument": "k",
          "steps": "x . Q4 ."}]}})",
       "music.tracks[0].steps"},
      {R"({"seed": 1, "music": {"bpm": 120, "bars": 1, "instruments": {"k": {"type": "noise",
          "envelope": {"decay": 0.1, "sustain": 0}}}, "tracks": [{"instrument": "k",
          "steps": "x . . . . ."}]}})",
       "music.tracks[0].steps"},
      {R"({"seed": 1, "length": 1})", "layers"},
  };
  for (const auto& c : cases) {
    try {
      parse(c.json, "broken");
      // Reached only when parse() returned normally. ADD_FAILURE does not end the test, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted a bad recipe; expected an error at " << c.field;
    } catch (const RecipeError& e) {
      // An exception that is not a RecipeError passes this handler and fails the test, so the
      // error type is checked too.
      EXPECT_EQ(e.field(), c.field) << e.what();
      EXPECT_NE(std::string(e.what()).find("broken.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
}

TEST(RecipeParser, RejectsInvalidJsonAndNamesThatCollideWithEchoVariants) {
  EXPECT_THROW(parse("{\"seed\": 1,", "broken"), RecipeError);
  // The tool writes the echo of "door" to door_echo.wav, the same file that a recipe named
  // "door_echo" would use for its normal sound.
  EXPECT_THROW(parse(kOneShot, "door_echo"), RecipeError);
  EXPECT_THROW(parse(kOneShot, "Door"), RecipeError);
  // Damaged or hostile files: refused with a bounded message, never a crash.
  const std::string hostile[] = {"{\"seed\": 1e400}", std::string(100000, '[') + "]",
                                 "{\"seed\": 1, \"layers\": [" + std::string(300, '[') + "]}"};
  // The inputs are a number beyond the range of a double (about 1.8e308), nesting 100000 deep from
  // the first character, and nesting 300 deep inside an otherwise plausible recipe.
  for (const std::string& text : hostile) {
    try {
      parse(text, "door");
      ADD_FAILURE() << "accepted " << text.substr(0, 40);
    } catch (const RecipeError& e) {
      // The limit is far below the 100001 characters of the longest input, so a message that
      // quoted the whole text would fail here.
      EXPECT_LT(std::string(e.what()).size(), 400u) << e.what();
    }
  }
}

TEST(Pitch, NoteNames) {
  struct Case {
    const char* name;
    double hz;  // 0: not a note
  };
  // Sharps and flats of the same key must agree (C#4 and Db4), and an octave may be negative
  // (C-1). C4 lies nine semitones below A4: 440 * 2^(-9/12) = 261.6256. Lower case, a missing
  // octave, trailing text and C10 are refused.
  const Case cases[] = {{"A4", 440.0}, {"C4", 261.6256},  {"C#4", 277.1826}, {"Db4", 277.1826},
                        {"A0", 27.5},  {"Bb2", 116.5409}, {"C-1", 8.1758},   {"H4", 0},
                        {"A", 0},      {"C10", 0},        {"a4", 0},         {"A4x", 0}};
  for (const auto& c : cases) {
    const auto hz = Pitch::frequency(c.name);
    if (c.hz == 0) {
      EXPECT_FALSE(hz) << c.name;
    } else {
      // ASSERT rather than EXPECT, because the next line dereferences the optional.
      ASSERT_TRUE(hz) << c.name;
      // The table is rounded to four decimals, so the tolerance has to be wider than that
      // rounding.
      EXPECT_NEAR(*hz, c.hz, 1e-3) << c.name;
    }
  }
}

TEST(Renderer, SameRecipeGivesSameBytesAndTheSeedMatters) {
  const Recipe recipe = parse(kOneShot);
  const Renderer first(recipe);
  const Renderer second(recipe);
  // Two separate renderers are compared by their encoded bytes, which is what ends up in the WAV
  // files.
  EXPECT_EQ(WavWriter::encode(first.normal()), WavWriter::encode(second.normal()));
  EXPECT_EQ(WavWriter::encode(first.echo()), WavWriter::encode(second.echo()));

  // Changing the copy leaves `recipe` alone, so the seed is the only difference between the two
  // renders.
  Recipe reseeded = recipe;
  reseeded.seed = 6;
  EXPECT_NE(WavWriter::encode(Renderer(reseeded).normal()), WavWriter::encode(first.normal()));
}

TEST(Renderer, BothVariantsPeakAtTheAskedLevelWithoutDc) {
  const Recipe recipe = parse(kOneShot);
  const Renderer r(recipe);
  for (const Samples* s : {&r.normal(), &r.echo()}) {
    // A peak of -1 dB is an amplitude of 10^(-1/20), about 0.891. The recipe asks for no level
    // itself, so this also pins the default.
    EXPECT_NEAR(20 * std::log10(peakOf(*s)), -1.0, 0.01);
    // The mean of the samples is the constant offset; a sound that swings evenly about zero
    // averages out.
    double mean = 0;
    for (double v : *s) mean += v;
    EXPECT_NEAR(mean / s->size(), 0.0, 1e-3);
  }
}

TEST(Renderer, EchoIsLongerAndRingsOnAfterTheSound) {
  const Recipe recipe = parse(kOneShot);
  const Renderer r(recipe);
  const std::size_t n = r.normal().size();
  EXPECT_EQ(n, static_cast<std::size_t>(0.5 * kSampleRate));
  // Requires more than 22050 extra samples, so over 1 s in all. It must hold before the unsigned
  // subtraction below, which would wrap if the echo were shorter.
  ASSERT_GT(r.echo().size(), n + kSampleRate / 2);
  // The sound itself has died away before its end; the room has not.
  const std::size_t tail = r.echo().size() - n;
  // Looks at the first tenth of the tail only, where the room should still be clearly audible.
  const double tailStart = rms(r.echo(), n, n + tail / 10);
  // A factor of 0.01 is -40 dB against the part of the echo that overlaps the sound.
  EXPECT_GT(tailStart, 0.01 * rms(r.echo(), 0, n));
  // The room must be at least 20 dB above the last tenth of the dry sound, which shows that the
  // tail is not just the sound itself running on.
  EXPECT_GT(tailStart, 10 * rms(r.normal(), n - n / 10, n));
  // ...and the tail fades out rather than stopping.
  EXPECT_LT(rms(r.echo(), r.echo().size() - tail / 10, r.echo().size()), 0.01 * tailStart);
}

TEST(Renderer, LoopLastsItsBarsAndJoinsWithoutAClick) {
  const Recipe recipe = parse(kLoop);
  const Renderer r(recipe);
  // Eight beats of 0.5 s make 4 s, or 176400 samples.
  const std::size_t frames = 4 * kSampleRate;  // 2 bars of 4 beats at 120 bpm
  // The echo of a loop must have this same length as well, so its tail has to fold back into the
  // loop instead of extending it.
  ASSERT_EQ(r.normal().size(), frames);
  ASSERT_EQ(r.echo().size(), frames);
  expectSeamless(r.normal(), "normal");
  expectSeamless(r.echo(), "echo");

  // The parts on their own, so none hides a click under another's sound.
  for (std::size_t k = 0; k < recipe.music->tracks.size(); ++k) {
    // Clearing the voices removes the drone, and the copy of the music keeps tempo and bars, so a
    // lone track still fills the same 4 s.
    Recipe track = recipe;
    track.voices.clear();
    track.music->tracks = {recipe.music->tracks[k]};
    const Renderer notes(track);
    // At 0.25 s per step, the pluck notes start at 3.5 and 3.75 s and the bell at 2.5 s. What
    // sounds at the start of the loop can therefore only have wrapped round from its end.
    expectSeamless(notes.normal(), "track " + std::to_string(k));
    // Nothing starts in the first half second, yet the last notes ring on into it.
    EXPECT_GT(rms(notes.normal(), 0, kSampleRate / 2), 0.05) << "track " << k;
  }

  Recipe droneOnly = recipe;
  droneOnly.music.reset();
  expectSeamless(Renderer(droneOnly).normal(), "drone");
}

TEST(WavWriter, HeaderDescribesTheData) {
  // The values cover silence, a half that needs rounding, both ends of the range and one sample
  // beyond it.
  const Samples samples = {0.0, 0.5, -0.5, 1.0, -1.0, 2.0};
  const std::vector<std::uint8_t> bytes = WavWriter::encode(samples);
  // Reads low byte first. The top byte is made unsigned before the shift by 24, which could
  // otherwise reach the sign bit of an int; it also makes the whole result unsigned.
  auto u32 = [&](std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
  };
  auto u16 = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
  // Takes a sample index, not a byte offset: sample 2 sits at byte 48. The cast restores the sign,
  // so 0xC000 reads as -16384.
  auto s16 = [&](std::size_t i) { return static_cast<std::int16_t>(u16(44 + 2 * i)); };
  ASSERT_EQ(bytes.size(), 44u + 2 * samples.size());
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  // Six samples make 44 + 12 = 56 bytes, and the RIFF size field must hold 56 - 8 = 48.
  EXPECT_EQ(u32(4), bytes.size() - 8);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u32(16), 16u);
  EXPECT_EQ(u16(20), 1);  // PCM
  EXPECT_EQ(u16(22), 1);  // mono
  EXPECT_EQ(u32(24), 44100u);
  // Bytes per second: 44100 frames of one 2-byte sample.
  EXPECT_EQ(u32(28), 88200u);
  EXPECT_EQ(u16(32), 2);
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
  EXPECT_EQ(u32(40), 2 * samples.size());
  // 0.5 * 32767 is 16383.5, which lround takes away from zero, so the negative half gives -16384.
  EXPECT_EQ(s16(1), 16384);
  EXPECT_EQ(s16(2), -16384);
  EXPECT_EQ(s16(3), 32767);
  EXPECT_EQ(s16(4), -32767);
  EXPECT_EQ(s16(5), 32767);  // clamped, not wrapped
}

TEST(SoundgenTool, BadRecipeFailsWithTheFieldNamed) {
  // The process id keeps test runs at the same time out of each other's directory.
  const auto dir =
      std::filesystem::temp_directory_path() / ("soundgen_test_cli_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto recipe = dir / "broken.json";
  // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
  // closed before the tool reads it.
  std::ofstream(recipe) << R"({"seed": 1, "length": 1, "layers": [{"type": "tone", "freq": -5}]})";
  const auto log = dir / "stderr.txt";
  const std::string command = std::string(SOUNDGEN_EXE) + " --out " + (dir / "out").string() + " " +
                              recipe.string() + " 2> " + log.string();
  const int status = std::system(command.c_str());
  // With -1 no exit status was obtained, so the macros below would have nothing to decode.
  ASSERT_NE(status, -1);
  // Tells a normal exit from death by a signal, which a crash on the bad recipe would cause.
  EXPECT_TRUE(WIFEXITED(status));
  // The tool returns 1 for a bad recipe and 2 for bad arguments, so this also shows that the
  // command line itself was accepted.
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::stringstream message;
  message << std::ifstream(log).rdbuf();
  EXPECT_NE(message.str().find("broken.json"), std::string::npos) << message.str();
  EXPECT_NE(message.str().find("layers[0].freq"), std::string::npos) << message.str();
  // The parse comes before the first write in the tool, so a refused recipe must leave no sound
  // behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "out" / "broken.wav"));
  std::filesystem::remove_all(dir);
}

// Every recipe the game ships: valid, at the right level, loops seamless, echoes ringing,
// glass bright and blasts low.
TEST(ShippedRecipes, RenderCleanly) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(SOUND_RECIPE_DIR)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting makes failures appear in the same order on
  // each run.
  std::sort(files.begin(), files.end());
  // Without this, a wrong directory with no recipes in it would pass, since the loop would check
  // nothing.
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    // Adds the file name to each failure in this pass of the loop, as the checks below do not name
    // the recipe.
    SCOPED_TRACE(file.filename().string());
    const Recipe recipe = RecipeParser::parseFile(file.string());
    const Renderer r(recipe);
    for (const Samples* s : {&r.normal(), &r.echo()}) {
      // Compares with the level the recipe itself asks for, unlike the one-shot test with its
      // fixed -1 dB.
      EXPECT_NEAR(20 * std::log10(peakOf(*s)), recipe.peakDb, 0.01);
      double mean = 0;
      for (double v : *s) mean += v;
      EXPECT_LT(std::abs(mean / s->size()), 1e-3);
    }
    if (recipe.loop) {
      // Saws and noise step sharply by themselves; the join must not outdo the sharpest step.
      EXPECT_EQ(r.echo().size(), r.normal().size());
      // Looser than expectSeamless(), which compares with the 99th percentile and so suits smooth
      // waves only.
      EXPECT_LE(seamOf(r.normal()), stepsOf(r.normal()).back());
      EXPECT_LE(seamOf(r.echo()), stepsOf(r.echo()).back());
    } else {
      EXPECT_GT(r.echo().size(), r.normal().size());
    }
    const std::string name = recipe.name;
    // rfind with position 0 can match only at the start, so this is a prefix test that also takes
    // in names with a suffix.
    if (name.rfind("glass_break", 0) == 0) {
      // More than 80% of the energy must lie above 2 kHz.
      EXPECT_GT(energyShare(r.normal(), Filter::Type::Highpass, 2000), 0.8);
    }
    if (name.rfind("explosion", 0) == 0) {
      // More than 60% of the energy must lie below 300 Hz.
      EXPECT_GT(energyShare(r.normal(), Filter::Type::Lowpass, 300), 0.6);
    }
  }
}

}  // namespace
}  // namespace soundgen
