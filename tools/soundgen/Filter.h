#pragma once

namespace soundgen {

// A state-variable filter (topology-preserving transform form: stable while its cutoff moves)
// whose cutoff can glide, linear in pitch, from `cutoff` to `cutoffEnd` over `glide` seconds.
class Filter {
 public:
  enum class Type { Lowpass, Highpass, Bandpass };

  struct Params {
    Type type = Type::Lowpass;
    double cutoff = 1000.0;  // Hz
    double cutoffEnd = 0.0;  // Hz; 0: no glide
    double glide = 0.0;      // seconds
    double q = 0.707;        // resonance; the band-pass peak stays at unity gain
  };

  explicit Filter(const Params& params);

  // Filters one sample taken `t` seconds into the voice.
  double process(double x, double t);

 private:
  void tune(double hz);

  Params params_;
  double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 0;
  double ic1_ = 0, ic2_ = 0;
};

}  // namespace soundgen
