/*
 * Turns the command line into a HarnessOptions in one pass from left to right. Text values are
 * stored as given, while numbers go through one parser that checks both form and range, so later
 * code can rely on the limits. The first bad argument throws std::invalid_argument with a message
 * that names it, and the caller gets no half-filled options. Pairs that exclude each other are
 * checked once the whole line has been read. The help text lives here too.
 */
#include "app/HarnessOptions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <type_traits>

namespace app {

namespace {

// Upper bounds of what a run can ask for: about four months of game time, or of frames at 60 a
// second. They keep every count and time the harness derives from them finite and exact.
constexpr double kMaxSeconds = 1e7;
// 1e7 s times 60, which still fits where long has 32 bits.
constexpr long kMaxFrames = 600'000'000;
constexpr int kMinSize = 16, kMaxSize = 16384;
// A frame of 1/5 s stays under the engine's longest frame (a third of a second).
constexpr int kMinFrameRate = 5, kMaxFrameRate = 1000;

// Keeps an error message short: text over 40 characters is cut there and "..." added inside the
// quotes.
std::string quoted(const std::string& text) {
  return "'" + (text.size() > 40 ? text.substr(0, 40) + "..." : text) + "'";
}

// A number in [low, high] (finite for doubles: from_chars accepts "nan" and "inf").
template <class T>
T number(const std::string& option, const std::string& text, T low, T high) {
  T value{};
  const char* end = text.data() + text.size();
  // from_chars ignores the locale and takes neither leading spaces nor a plus sign. For the
  // unsigned seed it takes no minus either, so "-1" is refused instead of wrapping to a huge
  // value.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Tested first, so 99999999999 for an int is called out of range and not "expects a number".
  if (ec == std::errc::result_out_of_range) {
    throw std::invalid_argument(option + " is out of range, got " + quoted(text));
  }
  // ptr stops at the first character that is not part of the number: "12x" parses as 12 but leaves
  // ptr before the end, and is refused.
  if (ec != std::errc() || ptr != end || text.empty())
    throw std::invalid_argument(option + " expects a number, got " + quoted(text));
  if constexpr (std::is_floating_point_v<T>) {
    // Needed before the range test: NaN compares false with both bounds and would pass it.
    if (!std::isfinite(value))
      throw std::invalid_argument(option + " expects a finite number, got " + quoted(text));
  }
  // Both bounds are allowed values. A frame rate of 4 reads "--frame-rate is out of range (5 to
  // 1000), got '4'".
  if (value < low || value > high) {
    std::ostringstream range;
    range << option << " is out of range (" << low << " to " << high << "), got " << quoted(text);
    throw std::invalid_argument(range.str());
  }
  return value;
}

}  // namespace

// Limits and defaults are spelled out by hand in this text, such as 5 to 1000 for kMinFrameRate
// and kMaxFrameRate, so a change to one of them has to be made here as well.
const char* harnessUsage() {
  return R"(Usage: shardline [options]
  --headless              no window and no audio device; a manual clock at 60 frames per second
                          (or --frame-rate)
  --fixed-step            with a window too: every frame advances the game by 1/60 s, not by the
                          real time passed (the same seed and input draw the same frames)
  --frame-rate N          frames a second of headless and --fixed-step runs, 5 to 1000 (default
                          60); physics steps stay at 50 a second, so a low rate runs more a frame
  --scene NAME            open this scene instead of the first of the scene list
  --scene-file PATH       open a scene file
  --frames N              stop after N frames
  --seconds S             stop after S seconds of running time (paused time counts)
  --seed N                seed of the random numbers (default 1)
  --data-dir DIR          where the settings store and saved files live
  --input FILE            scripted touches (docs/input-format.md)
  --record-input FILE     write the touches the run saw (the autoplay player's too) as an
                          --input file at the end, so another run can replay them
  --autoplay              a player that taps what it should
  --autoplay-skill K      how good that player is, 0 to 1 (default 1): a weaker one misses
                          some shots and reacts late, the same way for the same seed
  --watch OBJ:COMP:FIELD  report this field's value at the end (repeatable)
  --screenshot S:FILE     write a PNG of the frame drawn at running time S (repeatable)
  --report FILE|-         write a JSON report (frames, time, scenes, log, settings, watches)
  --content DIR           the content folder (default: the build's)
  --size WxH              window or screen size in pixels (default 1280x720)
  --quality N             drawing quality 1 to 3 (default 2) until the game's settings set one
  --help                  this text
Exit codes: 0 done; 1 the environment failed (the report cannot be written, the data folder
cannot be created: the message says which); 2 bad arguments or --input file; 3 bad content.
)";
}

// A single-valued option given twice keeps its last value, while watches and screenshots add up.
HarnessOptions parseHarnessOptions(const std::vector<std::string>& args) {
  HarnessOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the value, so the loop does not read it as an option next. The argument is
    // taken as it stands, which lets "--report -" through. The reference a stays bound to the
    // option itself, so messages still name it after i has moved.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      return args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fixed-step") {
      o.fixedStep = true;
    } else if (a == "--frame-rate") {
      o.frameRate = number<int>(a, value(), kMinFrameRate, kMaxFrameRate);
    } else if (a == "--scene") {
      o.scene = value();
    } else if (a == "--scene-file") {
      o.sceneFile = value();
    } else if (a == "--frames") {
      o.frames = number<long>(a, value(), 0, kMaxFrames);
    } else if (a == "--seconds") {
      o.seconds = number<double>(a, value(), 0.0, kMaxSeconds);
    } else if (a == "--seed") {
      o.seed = number<std::uint64_t>(a, value(), 0, std::numeric_limits<std::uint64_t>::max());
    } else if (a == "--data-dir") {
      o.dataDir = value();
    } else if (a == "--input") {
      o.inputFile = value();
    } else if (a == "--record-input") {
      o.recordInput = value();
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--autoplay-skill") {
      o.autoplaySkill = number<double>(a, value(), 0.0, 1.0);
    } else if (a == "--watch") {
      const std::string& w = value();
      const auto c1 = w.find(':');
      // Without a first colon c2 becomes npos too; searching from npos + 1 would wrap to 0 and
      // start over.
      const auto c2 = c1 == std::string::npos ? c1 : w.find(':', c1 + 1);
      // Refuses a missing colon and an empty part: c1 == 0 means no object, c2 == c1 + 1 no
      // component, and the last test no field.
      if (c1 == std::string::npos || c2 == std::string::npos || c1 == 0 || c2 == c1 + 1 ||
          c2 + 1 >= w.size())
        throw std::invalid_argument("--watch expects OBJECT:COMPONENT:FIELD, got '" + w + "'");
      // "Player:Transform:x" has its colons at 6 and 16, so the middle part starts at 7 and is 16
      // - 6 - 1 = 9 characters long. Further colons stay in the field.
      o.watches.push_back({w.substr(0, c1), w.substr(c1 + 1, c2 - c1 - 1), w.substr(c2 + 1)});
    } else if (a == "--screenshot") {
      const std::string& s = value();
      // Only the first colon splits, so the file name may contain others. "2.5:a.png" gives 2.5 s
      // and "a.png".
      const auto c = s.find(':');
      if (c == std::string::npos || c == 0 || c + 1 >= s.size())
        throw std::invalid_argument("--screenshot expects SECONDS:FILE, got '" + s + "'");
      o.screenshots.push_back(
          {number<double>(a, s.substr(0, c), 0.0, kMaxSeconds), s.substr(c + 1)});
    } else if (a == "--report") {
      o.report = value();
    } else if (a == "--content") {
      o.contentDir = value();
    } else if (a == "--size") {
      const std::string& s = value();
      const auto x = s.find('x');
      if (x == std::string::npos)
        throw std::invalid_argument("--size expects WxH, got " + quoted(s));
      // No separate test for an empty side: "x720" hands number() an empty width, which it
      // refuses. "1280x720x2" fails as well, since its height would be "720x2".
      o.width = number<int>(a, s.substr(0, x), kMinSize, kMaxSize);
      o.height = number<int>(a, s.substr(x + 1), kMinSize, kMaxSize);
    } else if (a == "--quality") {
      o.quality = number<int>(a, value(), 1, 3);
    } else if (a == "--help" || a == "-h") {
      // Only sets a flag; parsing goes on, so a bad argument after it still throws.
      o.help = true;
    } else {
      throw std::invalid_argument("unknown option '" + a + "'");
    }
  }
  // Checked after the loop, so the order of the two options does not matter.
  if (!o.scene.empty() && !o.sceneFile.empty())
    throw std::invalid_argument("--scene and --scene-file cannot be used together");
  // Tests whether each was given, not its value: "--frames 0 --seconds 5" is refused too.
  if (o.frames && o.seconds)
    throw std::invalid_argument("--frames and --seconds cannot be used together");
  return o;
}

}  // namespace app
