/*
 * Turns recipe JSON into a checked Recipe. parseFile loads the text and derives the name;
 * parseText guards the JSON, reads the top-level fields and hands nested objects to the other
 * parse functions. Music is read before layers because it can set the recipe's length, against
 * which the layers' start times are tested. Ranges are given where a field is read, and rules that
 * span several fields follow. A failure leaves by exception, so no half-filled Recipe gets out.
 */
#include "RecipeParser.h"

#include <fstream>
#include <limits>
#include <sstream>

#include "Pitch.h"
#include "RecipeError.h"

namespace soundgen {

namespace {
constexpr double kMaxSeconds = 120.0;

// Any other name falls through to Sine, so callers must restrict the names first; parseVoice takes
// them from a fixed choice list.
Oscillator::Wave waveNamed(const std::string& name) {
  if (name == "triangle") return Oscillator::Wave::Triangle;
  if (name == "square") return Oscillator::Wave::Square;
  if (name == "saw") return Oscillator::Wave::Saw;
  if (name == "pulse") return Oscillator::Wave::Pulse;
  return Oscillator::Wave::Sine;
}

// Relies on fail() not returning, since hz is empty when it is called and is dereferenced right
// after.
double pitchOf(const JsonFields& f, const std::string& key, const std::string& text) {
  const auto hz = Pitch::frequency(text);
  if (!hz) f.fail(key, "\"" + text + "\" is not a note name such as \"A4\", \"C#3\" or \"Bb2\"");
  return *hz;
}

bool validName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  // A recipe named "door_echo" would write the same file as the echo variant of "door". A name
  // shorter than the suffix skips the comparison, which would otherwise start before the string.
  return name.size() < 5 || name.compare(name.size() - 5, 5, "_echo") != 0;
}
constexpr int kMaxDepth = 256;
// Unrelated to the JSON library's exception types, so parseText can catch it apart and report the
// depth limit in its own words.
struct DepthError {};

}  // namespace

Recipe RecipeParser::parseFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RecipeError(path, "", "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  // Without a '/' find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the name.
  std::string name = path.substr(path.find_last_of('/') + 1);
  // A file called just ".json" keeps its full name and is then refused by validName for the dot.
  if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) {
    name.resize(name.size() - 5);
  }
  return parseText(text.str(), name, path);
}

Recipe RecipeParser::parseText(const std::string& text, const std::string& name,
                               const std::string& file) {
  if (!validName(name)) {
    throw RecipeError(file, "",
                      "the file name must be lower-case letters, digits and '_' and must not "
                      "end in \"_echo\" (that name is taken by the echo variant)");
  }
  nlohmann::json document;
  try {
    // Recipes are shallow; a deeper one is damaged or hostile, and walking it would overflow the
    // stack.
    document =
        nlohmann::json::parse(text, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
          if (depth > kMaxDepth) throw DepthError();
          return true;
        });
  } catch (const DepthError&) {
    throw RecipeError(
        file, "", "nests lists and objects deeper than " + std::to_string(kMaxDepth) + " levels");
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors and numbers beyond a double; the library's message quotes at most a token.
    std::string what = e.what();
    // 197 characters plus the three dots keep the quoted message at 200.
    if (what.size() > 200) what = what.substr(0, 197) + "...";
    throw RecipeError(file, "", "is not valid JSON: " + what);
  }
  if (!document.is_object()) throw RecipeError(file, "", "must hold a JSON object");
  const JsonFields root(document, "", file);

  Recipe recipe;
  recipe.name = name;
  recipe.file = file;
  // The lower bound of 0 means the cast to unsigned cannot change the value.
  recipe.seed = static_cast<std::uint64_t>(
      root.requiredInteger("seed", 0, std::numeric_limits<long long>::max()));
  recipe.loop = root.flag("loop", false);
  recipe.peakDb = root.number("peak_db", -1.0, -30.0, -0.1);
  if (root.has("echo")) recipe.echo = parseEcho(root.object("echo"));

  if (!root.has("layers") && !root.has("music")) {
    root.fail("layers", "is missing: a recipe needs layers, music or both");
  }
  if (root.has("music")) recipe.music = parseMusic(root.object("music"));
  const double songLength = recipe.music ? Sequencer(*recipe.music).length() : 0.0;
  // A song supplies the length when none is given. With layers alone, or when length is present,
  // the field is read and checked.
  if (recipe.music && !root.has("length")) {
    recipe.length = songLength;
  } else {
    recipe.length = root.requiredNumber("length", 0.01, kMaxSeconds);
  }
  // The tolerance of half a millisecond absorbs decimal rounding: for a song of 8 s, 8.0004 passes
  // and 8.001 fails. A one-shot may be shorter or longer than its song.
  if (recipe.loop && recipe.music && std::abs(recipe.length - songLength) > 0.0005) {
    root.fail("length", "a looping song lasts exactly its bars (" + std::to_string(songLength) +
                            " s); leave length out or make it match");
  }

  if (root.has("layers")) {
    const auto layers = root.objects("layers");
    for (std::size_t i = 0; i < layers.size(); ++i) {
      const JsonFields& layer = layers[i];
      const std::string type = layer.choice("type", "", {"tone", "noise", "scatter"});
      if (type == "scatter") {
        Scatter::Params scatter = parseScatter(layer);
        // Tested here because parseScatter does not know the recipe's length. It has already
        // called finish() on the layer, so the branch can go straight to the next one.
        if (scatter.start >= recipe.length) layer.fail("start", "is at or after the end");
        recipe.scatters.push_back(scatter);
        continue;
      }
      Event event;
      event.start = layer.number("start", 0.0, 0.0, kMaxSeconds);
      event.drone = layer.flag("drone", false);
      event.voice = parseVoice(layer, type, true);
      // The salt is the layer's position plus one, counting scatters too. Appending a layer leaves
      // the randomness of earlier ones alone, but inserting or reordering layers changes it.
      event.salt = i + 1;
      layer.finish();
      if (event.start >= recipe.length) layer.fail("start", "is at or after the end");
      // A negative length marks a voice that never ends. The temporary voice is only asked for its
      // length and renders nothing.
      const bool endless = Voice(event.voice, Random(0)).length() < 0;
      if (event.drone && !recipe.loop) layer.fail("drone", "only a looping recipe has drones");
      // The renderer mixes a drone from the first frame and does not use its start time, so any
      // other start would have no effect.
      if (event.drone && event.start != 0) layer.fail("start", "a drone plays the whole loop");
      // The renderer wraps an ordinary loop voice round for up to 600 s. In a 2 s loop an endless
      // one would be piled onto itself 300 times.
      if (recipe.loop && endless && !event.drone) {
        layer.fail("",
                   "never ends, which a loop cannot hold: mark it \"drone\": true, or give "
                   "it a duration or an envelope decay with sustain 0");
      }
      recipe.voices.push_back(event);
    }
  }
  // Must stay after the last read of a root field, optional ones included.
  root.finish();
  return recipe;
}

// Reads the fields shared by layers, grains and instruments. With `pitched` set a tone must give
// freq or note; grains and instruments may leave both out, as their pitch can come from the
// scatter's range or the track's notes. It does not call finish(), because the same object can
// hold fields of the caller's own, such as start and drone; each caller does so afterwards.
Voice::Params RecipeParser::parseVoice(const JsonFields& f, const std::string& kind, bool pitched) {
  Voice::Params v;
  v.kind = kind == "noise" ? Voice::Kind::Noise : Voice::Kind::Tone;
  v.gain = f.number("gain", 1.0, 0.0, 16.0);
  v.duration = f.number("duration", 0.0, 0.0, kMaxSeconds);
  v.drive = f.number("drive", 0.0, 0.0, 50.0);
  if (f.has("envelope")) v.envelope = parseEnvelope(f.object("envelope"));
  if (f.has("filters")) {
    for (const auto& filter : f.objects("filters")) v.filters.push_back(parseFilter(filter));
  }

  if (v.kind == Voice::Kind::Noise) {
    const std::string color = f.choice("color", "white", {"white", "pink", "brown"});
    v.color = color == "pink"    ? NoiseSource::Color::Pink
              : color == "brown" ? NoiseSource::Color::Brown
                                 : NoiseSource::Color::White;
    // Noise stops here, so pitch, wave and modulation fields are not read for it.
    return v;
  }

  if (f.has("freq") && f.has("note")) f.fail("note", "give either freq or note, not both");
  if (f.has("note")) {
    v.freq = pitchOf(f, "note", f.requiredText("note"));
  } else if (pitched || f.has("freq")) {
    v.freq = f.requiredNumber("freq", 1.0, 20000.0);
  }
  // An end frequency makes the glide time mandatory; a glide without freq_end is not read.
  if (f.has("freq_end")) {
    v.freqEnd = f.requiredNumber("freq_end", 1.0, 20000.0);
    v.glide = f.requiredNumber("glide", 0.001, kMaxSeconds);
    v.glideShape = f.choice("glide_shape", "pitch", {"pitch", "drop"}) == "drop"
                       ? Voice::GlideShape::Drop
                       : Voice::GlideShape::Pitch;
  }
  if (f.has("vibrato")) {
    const JsonFields vib = f.object("vibrato");
    v.vibratoRate = vib.requiredNumber("rate", 0.01, 50.0);
    v.vibratoDepth = vib.requiredNumber("depth", 0.0, 12.0);
    vib.finish();
  }

  // Partials replace the single wave: the early return below means unison, detune, pulse_width and
  // fm are not read alongside them.
  if (f.has("partials")) {
    if (f.has("wave")) f.fail("wave", "partials are sines; leave wave out");
    const auto partials = f.objects("partials");
    if (partials.empty()) f.fail("partials", "needs at least one partial");
    for (const auto& p : partials) {
      Voice::Partial partial;
      partial.ratio = p.requiredNumber("ratio", 0.01, 64.0);
      partial.gain = p.number("gain", 1.0, 0.0, 16.0);
      partial.decay = p.number("decay", 0.0, 0.0, kMaxSeconds);
      p.finish();
      v.partials.push_back(partial);
    }
    return v;
  }

  const std::string wave = f.choice("wave", "sine", {"sine", "triangle", "square", "saw", "pulse"});
  v.wave = waveNamed(wave);
  if (v.wave == Oscillator::Wave::Pulse) v.pulseWidth = f.number("pulse_width", 0.25, 0.01, 0.99);
  v.unison = static_cast<int>(f.integer("unison", 1, 1, 9));
  // Detune is required once there are several unison voices, and not read for one.
  if (v.unison > 1) v.detune = f.requiredNumber("detune", 0.0, 100.0);
  if (f.has("fm")) {
    // Oscillator::next applies its phase offset to the sine case alone, so modulation would be
    // silently lost on other waves.
    if (v.wave != Oscillator::Wave::Sine) f.fail("fm", "phase modulation needs a sine wave");
    const JsonFields fm = f.object("fm");
    Voice::Modulation m;
    m.ratio = fm.requiredNumber("ratio", 0.01, 64.0);
    m.index = fm.requiredNumber("index", 0.0, 100.0);
    m.decay = fm.number("decay", 0.0, 0.0, kMaxSeconds);
    fm.finish();
    v.fm = m;
  }
  return v;
}

// Absent fields keep the defaults of Envelope::Params, which are passed back in as the fallback
// values. Release has a lower bound above 0, unlike the other times.
Envelope::Params RecipeParser::parseEnvelope(const JsonFields& f) {
  Envelope::Params e;
  e.attack = f.number("attack", e.attack, 0.0, 30.0);
  e.hold = f.number("hold", e.hold, 0.0, kMaxSeconds);
  e.decay = f.number("decay", e.decay, 0.0, kMaxSeconds);
  e.sustain = f.number("sustain", e.sustain, 0.0, 1.0);
  e.release = f.number("release", e.release, 0.001, 30.0);
  f.finish();
  return e;
}

Filter::Params RecipeParser::parseFilter(const JsonFields& f) {
  Filter::Params s;
  const std::string type = f.choice("type", "", {"lowpass", "highpass", "bandpass"});
  s.type = type == "highpass"   ? Filter::Type::Highpass
           : type == "bandpass" ? Filter::Type::Bandpass
                                : Filter::Type::Lowpass;
  s.cutoff = f.requiredNumber("cutoff", 10.0, 22000.0);
  // The end cutoff and its glide time go together: giving the first makes the second mandatory.
  if (f.has("cutoff_end")) {
    s.cutoffEnd = f.requiredNumber("cutoff_end", 10.0, 22000.0);
    s.glide = f.requiredNumber("glide", 0.001, kMaxSeconds);
  }
  s.q = f.number("q", s.q, 0.1, 40.0);
  f.finish();
  return s;
}

// Reads a grain voice plus optional ranges that vary it from grain to grain. A range is accepted
// only where the voice has something to apply it to: freq needs a tone, cutoff needs at least one
// filter.
Scatter::Params RecipeParser::parseScatter(const JsonFields& f) {
  Scatter::Params s;
  s.start = f.number("start", 0.0, 0.0, kMaxSeconds);
  s.count = static_cast<int>(f.requiredInteger("count", 1, 5000));
  s.spread = f.number("spread", 0.0, 0.0, kMaxSeconds);
  s.cluster = f.number("cluster", 1.0, 0.1, 10.0);
  const JsonFields voice = f.object("voice");
  const std::string kind = voice.choice("type", "", {"tone", "noise"});
  s.voice = parseVoice(voice, kind, false);
  voice.finish();
  if (f.has("freq")) {
    if (s.voice.kind != Voice::Kind::Tone) f.fail("freq", "only tone grains have a pitch");
    s.freq = f.range("freq", 1.0, 20000.0);
  }
  if (f.has("decay")) s.decay = f.range("decay", 0.001, kMaxSeconds);
  if (f.has("gain")) s.gain = f.range("gain", 0.0, 16.0);
  if (f.has("cutoff")) {
    if (s.voice.filters.empty()) f.fail("cutoff", "the grain voice has no filter to set");
    s.cutoff = f.range("cutoff", 10.0, 22000.0);
  }
  f.finish();
  // The check uses a copy with the decay set to the range's second value, so the stored voice
  // keeps its own decay. It has to follow the decay range above, which may be what makes the grain
  // end.
  Voice::Params longest = s.voice;
  if (s.decay) longest.envelope.decay = s.decay->second;
  if (Voice(longest, Random(0)).length() < 0) {
    f.fail("voice", "a grain must end: give it an envelope decay with sustain 0, or a duration");
  }
  return s;
}

// Reads the tempo grid first, then the instruments, then the tracks, since each track looks up its
// instrument by name and is measured against the song's step count.
Sequencer::Params RecipeParser::parseMusic(const JsonFields& f) {
  Sequencer::Params s;
  s.bpm = f.requiredNumber("bpm", 20.0, 300.0);
  s.bars = static_cast<int>(f.requiredInteger("bars", 1, 128));
  s.beatsPerBar = static_cast<int>(f.integer("beats_per_bar", 4, 1, 16));
  s.stepsPerBeat = static_cast<int>(f.integer("steps_per_beat", 4, 1, 8));
  // The sequencer is built here from the grid alone, before any track exists, so an overlong song
  // is refused before its notes are read.
  if (Sequencer(s).length() > kMaxSeconds) f.fail("bars", "the song is longer than 120 s");

  std::map<std::string, Voice::Params> instruments;
  for (const auto& [name, voice] : f.members("instruments")) {
    const std::string kind = voice.choice("type", "", {"tone", "noise"});
    instruments[name] = parseVoice(voice, kind, false);
    voice.finish();
  }
  const int songSteps = Sequencer(s).totalSteps();
  for (const auto& track : f.objects("tracks")) {
    s.tracks.push_back(parseTrack(track, instruments, songSteps));
  }
  f.finish();
  return s;
}

// Reads one track by walking its step text with a running `step`. Rests, holds and notes each take
// one step, and a chord counts as one note. The number of steps reached at the end becomes the
// pattern's length.
Sequencer::Track RecipeParser::parseTrack(const JsonFields& f,
                                          const std::map<std::string, Voice::Params>& instruments,
                                          int songSteps) {
  Sequencer::Track t;
  const std::string instrument = f.requiredText("instrument");
  const auto found = instruments.find(instrument);
  if (found == instruments.end()) {
    f.fail("instrument", "\"" + instrument + "\" is not one of the song's instruments");
  }
  t.instrument = found->second;
  t.gain = f.number("gain", 1.0, 0.0, 16.0);
  t.gate = f.number("gate", 0.85, 0.0, 1.0);
  t.transpose = f.number("transpose", 0.0, -48.0, 48.0);
  if (t.gate == 0 && Voice(t.instrument, Random(0)).length() < 0) {
    f.fail("gate", "0 lets the envelope run free, but \"" + instrument +
                       "\" never ends (its sustain is above 0)");
  }

  // Tokens: a note ("A2", chords "C4+E4+G4"), "x" (the instrument's own pitch), "." (rest),
  // "-" (hold the note before), "|" (a bar line, ignored). A trailing "!" accents a note,
  // a trailing "?" plays it softly.
  std::istringstream tokens(f.joinedText("steps"));
  std::string token;
  int step = 0;
  int index = 0;
  while (tokens >> token) {
    ++index;
    // Built before an accent mark is stripped, so messages show the token as written. The index
    // counts bar lines too, although they take no step.
    const std::string where = "token " + std::to_string(index) + " \"" + token + "\": ";
    if (token == "|") continue;
    if (token == ".") {
      ++step;
      continue;
    }
    if (token == "-") {
      // The last note must end exactly at the current step. A note at step 0 covering 2 steps
      // accepts a hold at step 2; after a rest there, step is 3 and a hold fails.
      if (t.notes.empty() || t.notes.back().step + t.notes.back().steps != step) {
        f.fail("steps", where + "a hold must follow a note or another hold");
      }
      ++t.notes.back().steps;
      ++step;
      continue;
    }
    Sequencer::Note note;
    note.step = step;
    // The mark is removed before the chord is split, so it applies to the whole chord. Rests and
    // holds were matched above without marks, so ".!" ends up here and fails as a note name.
    if (token.back() == '!') {
      note.accent = 1.3;
      token.pop_back();
    } else if (token.back() == '?') {
      note.accent = 0.5;
      token.pop_back();
    }
    // For "x" the frequency list stays empty, which stands for the instrument's own pitch.
    if (token != "x") {
      std::size_t from = 0;
      // "C4+E4" yields "C4" from 0 and "E4" from 3. The bound includes token.size() so that the
      // empty name after the plus in "C4+", or a lone "!", is looked up and refused rather than
      // skipped.
      while (from <= token.size()) {
        const std::size_t plus = token.find('+', from);
        // When no plus is left, the count is larger than the remaining text and substr stops at
        // its end.
        const std::string name = token.substr(from, plus - from);
        const auto hz = Pitch::frequency(name);
        if (!hz) {
          f.fail("steps", where + "\"" + name +
                              "\" is not a note (\"A2\", \"C#4\"), \"x\", \".\", \"-\" or \"|\"");
        }
        note.freqs.push_back(*hz);
        if (plus == std::string::npos) break;
        from = plus + 1;
      }
    }
    t.notes.push_back(note);
    ++step;
  }
  // Has to come before the modulo below, which would divide by zero on an empty pattern.
  if (step == 0) f.fail("steps", "holds no steps");
  // The pattern must fit the song a whole number of times: 16 steps fit 64, while 12 leave 4 over.
  // A pattern longer than the song fails as well.
  if (songSteps % step != 0) {
    f.fail("steps", std::to_string(step) + " steps do not divide the song's " +
                        std::to_string(songSteps) + " steps");
  }
  t.patternSteps = step;
  f.finish();
  return t;
}

// Absent fields keep the defaults of Reverb::Params. Some limits protect the reverb's arithmetic:
// it divides by decay, so 0 is excluded, and a damping of 1 would stop the combs from feeding back
// at all, so it ends at 0.95.
Reverb::Params RecipeParser::parseEcho(const JsonFields& f) {
  Reverb::Params r;
  r.decay = f.number("decay", r.decay, 0.05, 10.0);
  r.size = f.number("size", r.size, 0.1, 4.0);
  r.damping = f.number("damping", r.damping, 0.0, 0.95);
  r.predelay = f.number("predelay", r.predelay, 0.0, 0.5);
  r.dry = f.number("dry", r.dry, 0.0, 4.0);
  r.reflections = f.number("reflections", r.reflections, 0.0, 4.0);
  r.wet = f.number("wet", r.wet, 0.0, 4.0);
  r.tone = f.number("tone", r.tone, 200.0, 20000.0);
  f.finish();
  return r;
}

}  // namespace soundgen
