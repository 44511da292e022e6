#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "Envelope.h"
#include "Filter.h"
#include "NoiseSource.h"
#include "Oscillator.h"
#include "Random.h"
#include "Samples.h"

namespace soundgen {

// One synthesised sound event: a tone (an oscillator, a unison of detuned oscillators, a set
// of partials or a phase-modulated sine) or a noise, shaped by filters, an optional
// saturation and an envelope. Everything a recipe plays, from a kick drum to a glass tinkle,
// is a voice.
class Voice {
 public:
  enum class Kind { Tone, Noise };
  // Pitch: the glide is linear in pitch. Drop: the pitch falls fast, then settles (kick drums);
  // `glide` is then the time the remaining distance takes to shrink 60 dB.
  enum class GlideShape { Pitch, Drop };

  // An additive partial: a sine at `ratio` times the voice's frequency, with an extra
  // exponential decay (seconds to -60 dB; 0 = only the envelope).
  struct Partial {
    double ratio = 1.0;
    double gain = 1.0;
    double decay = 0.0;
  };

  // Phase modulation of a sine by a sine at `ratio` times its frequency. `index` is the peak
  // deviation in radians; it decays to -60 dB in `decay` seconds (0: constant).
  struct Modulation {
    double ratio = 1.0;
    double index = 0.0;
    double decay = 0.0;
  };

  struct Params {
    Kind kind = Kind::Tone;
    Oscillator::Wave wave = Oscillator::Wave::Sine;
    double pulseWidth = 0.5;
    double freq = 440.0;
    double freqEnd = 0.0;  // 0: no glide
    double glide = 0.0;
    GlideShape glideShape = GlideShape::Pitch;
    std::vector<Partial> partials;  // empty: the single waveform
    std::optional<Modulation> fm;
    double vibratoRate = 0.0;   // Hz
    double vibratoDepth = 0.0;  // semitones
    int unison = 1;             // oscillators spread over +-detune cents
    double detune = 0.0;
    NoiseSource::Color color = NoiseSource::Color::White;
    std::vector<Filter::Params> filters;
    double drive = 0.0;  // tanh saturation; 0: clean
    Envelope::Params envelope;
    double duration = 0.0;  // gate in seconds; 0: the envelope runs free
    double gain = 1.0;
  };

  Voice(const Params& params, Random random);

  // Seconds until the voice has died away; negative for a voice that never ends.
  double length() const;
  // Renders the voice from its start, for its length but at most `maxSamples` samples.
  Samples render(std::size_t maxSamples) const;

 private:
  double frequencyAt(double t) const;

  Params params_;
  Random random_;
};

}  // namespace soundgen
