#include "app/HarnessOptions.h"

#include <charconv>
#include <stdexcept>

namespace app {

namespace {

template <class T>
T number(const std::string& option, const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty())
    throw std::invalid_argument(option + " expects a number, got '" + text + "'");
  return value;
}

}  // namespace

const char* harnessUsage() {
  return R"(Usage: shardline [options]
  --headless              no window and no audio device; a manual clock at 60 frames per second
  --scene NAME            open this scene instead of the first of the scene list
  --scene-file PATH       open a scene file
  --frames N              stop after N frames
  --seconds S             stop after S seconds of game time
  --seed N                seed of the random numbers (default 1)
  --data-dir DIR          where the settings store and saved files live
  --input FILE            scripted touches (docs/input-format.md)
  --autoplay              a player that taps what it should
  --watch OBJ:COMP:FIELD  report this field's value at the end (repeatable)
  --screenshot S:FILE     write a PNG of the frame drawn at game time S (repeatable)
  --report FILE|-         write a JSON report (frames, time, scenes, log, settings, watches)
  --content DIR           the content folder (default: the build's)
  --size WxH              window or screen size in pixels (default 1280x720)
  --help                  this text
Exit codes: 0 done, 2 bad arguments, 3 bad content.
)";
}

HarnessOptions parseHarnessOptions(const std::vector<std::string>& args) {
  HarnessOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      return args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--scene") {
      o.scene = value();
    } else if (a == "--scene-file") {
      o.sceneFile = value();
    } else if (a == "--frames") {
      o.frames = number<long>(a, value());
      if (*o.frames < 0) throw std::invalid_argument("--frames must not be negative");
    } else if (a == "--seconds") {
      o.seconds = number<double>(a, value());
      if (*o.seconds < 0) throw std::invalid_argument("--seconds must not be negative");
    } else if (a == "--seed") {
      o.seed = number<std::uint64_t>(a, value());
    } else if (a == "--data-dir") {
      o.dataDir = value();
    } else if (a == "--input") {
      o.inputFile = value();
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--watch") {
      const std::string& w = value();
      const auto c1 = w.find(':');
      const auto c2 = c1 == std::string::npos ? c1 : w.find(':', c1 + 1);
      if (c1 == std::string::npos || c2 == std::string::npos || c1 == 0 || c2 == c1 + 1 ||
          c2 + 1 >= w.size())
        throw std::invalid_argument("--watch expects OBJECT:COMPONENT:FIELD, got '" + w + "'");
      o.watches.push_back({w.substr(0, c1), w.substr(c1 + 1, c2 - c1 - 1), w.substr(c2 + 1)});
    } else if (a == "--screenshot") {
      const std::string& s = value();
      const auto c = s.find(':');
      if (c == std::string::npos || c == 0 || c + 1 >= s.size())
        throw std::invalid_argument("--screenshot expects SECONDS:FILE, got '" + s + "'");
      o.screenshots.push_back({number<double>(a, s.substr(0, c)), s.substr(c + 1)});
    } else if (a == "--report") {
      o.report = value();
    } else if (a == "--content") {
      o.contentDir = value();
    } else if (a == "--size") {
      const std::string& s = value();
      const auto x = s.find('x');
      if (x == std::string::npos)
        throw std::invalid_argument("--size expects WxH, got '" + s + "'");
      o.width = number<int>(a, s.substr(0, x));
      o.height = number<int>(a, s.substr(x + 1));
      if (o.width < 16 || o.height < 16 || o.width > 16384 || o.height > 16384)
        throw std::invalid_argument("--size is out of range");
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else {
      throw std::invalid_argument("unknown option '" + a + "'");
    }
  }
  if (!o.scene.empty() && !o.sceneFile.empty())
    throw std::invalid_argument("--scene and --scene-file cannot be used together");
  if (o.frames && o.seconds)
    throw std::invalid_argument("--frames and --seconds cannot be used together");
  return o;
}

}  // namespace app
