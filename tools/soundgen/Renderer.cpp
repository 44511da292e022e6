#include "Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "RecipeError.h"
#include "Reverb.h"

namespace soundgen {

namespace {
// A drone's end is joined to its start over this long (or a quarter of a short loop).
constexpr double kDroneCrossfade = 0.5;
// The longest a voice of a loop may ring (far beyond any sensible decay).
constexpr double kMaxVoiceSeconds = 600.0;
// One-shots end with a short fade so a voice cut off by the end does not click.
constexpr double kEndFade = 0.01;

std::size_t toFrames(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

// Removes any DC offset (a first-order high-pass at 10 Hz). A loop is filtered twice round so
// the filter's state at the start is the one the end leaves behind.
void removeDc(Samples& s, bool loop) {
  const double r = 1.0 - 2.0 * std::numbers::pi * 10.0 / kSampleRate;
  double previousIn = 0.0, previousOut = 0.0;
  const int passes = loop ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (auto& x : s) {
      const double in = x;
      const double out = in - previousIn + r * previousOut;
      previousIn = in;
      previousOut = out;
      if (pass == passes - 1) x = out;
    }
  }
}

void fadeOutEnd(Samples& s, double seconds) {
  const std::size_t n = std::min(s.size(), toFrames(seconds));
  for (std::size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / n;
}
}  // namespace

Renderer::Renderer(const Recipe& recipe) : recipe_(recipe), frames_(toFrames(recipe.length)) {
  const Samples raw = mix();
  normal_ = finish(raw);

  const Reverb room(recipe_.echo);
  if (recipe_.loop) {
    // Enough periods in a row for the tail of the first to have died out in the last; the
    // last period then is the loop as it sounds in the room, seamless like the dry one.
    const std::size_t periods =
        1 + static_cast<std::size_t>(std::ceil(room.tail() / recipe_.length));
    Samples repeated;
    repeated.reserve(raw.size() * (periods + 1));
    for (std::size_t p = 0; p <= periods; ++p)
      repeated.insert(repeated.end(), raw.begin(), raw.end());
    const Samples wet = room.process(repeated);
    echo_ = finish(Samples(wet.end() - static_cast<std::ptrdiff_t>(frames_), wet.end()));
  } else {
    Samples padded = raw;
    padded.resize(raw.size() + toFrames(room.tail()), 0.0);
    echo_ = finish(room.process(padded));
  }
}

Samples Renderer::mix() const {
  std::vector<Event> events = recipe_.voices;
  for (std::size_t i = 0; i < recipe_.scatters.size(); ++i) {
    const Scatter scatter(recipe_.scatters[i]);
    const auto grains = scatter.events(Random(recipe_.seed).derive(1000 + i), 1000 + i);
    events.insert(events.end(), grains.begin(), grains.end());
  }
  if (recipe_.music) {
    const auto notes = Sequencer(*recipe_.music).events(7);
    events.insert(events.end(), notes.begin(), notes.end());
  }

  const Random base(recipe_.seed);
  Samples out(frames_, 0.0);
  const std::size_t fade =
      std::min(toFrames(kDroneCrossfade), std::max<std::size_t>(frames_ / 4, 1));
  for (const auto& event : events) {
    const Voice voice(event.voice, base.derive(event.salt));
    const std::size_t start = toFrames(event.start);
    if (event.drone) {
      // Render past the end, then lay the overhang over the start with an equal-power
      // crossfade: the sample after the last one continues the drone without a seam.
      const Samples s = voice.render(frames_ + fade);
      for (std::size_t i = 0; i < s.size() && i < frames_; ++i) {
        double v = s[i];
        if (i < fade && frames_ + i < s.size()) {
          const double a = std::numbers::pi / 2.0 * static_cast<double>(i) / fade;
          v = s[i] * std::sin(a) + s[frames_ + i] * std::cos(a);
        }
        out[i] += v;
      }
    } else if (recipe_.loop) {
      // Every loop voice ends (the parser sees to it); one that rings longer than the loop
      // wraps round more than once, as it would overlap itself when the loop repeats.
      const Samples s = voice.render(toFrames(kMaxVoiceSeconds));
      for (std::size_t i = 0; i < s.size(); ++i) out[(start + i) % frames_] += s[i];
    } else {
      if (start >= frames_) continue;
      const Samples s = voice.render(frames_ - start);
      for (std::size_t i = 0; i < s.size(); ++i) out[start + i] += s[i];
    }
  }
  return out;
}

Samples Renderer::finish(Samples samples) const {
  removeDc(samples, recipe_.loop);
  if (!recipe_.loop) fadeOutEnd(samples, kEndFade);
  double peak = 0.0;
  for (double s : samples) peak = std::max(peak, std::abs(s));
  if (!(peak > 1e-9) || !std::isfinite(peak)) {
    throw RecipeError(recipe_.file, "", "renders to silence (or to an invalid signal)");
  }
  const double gain = std::pow(10.0, recipe_.peakDb / 20.0) / peak;
  for (auto& s : samples) s *= gain;
  return samples;
}

}  // namespace soundgen
