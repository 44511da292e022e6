#pragma once

namespace soundgen {

// Amplitude over time of one voice: a linear attack, a hold at full level, an exponential decay
// towards the sustain level and, once the gate closes, an exponential release. Decay and
// release are given as the time to fall by 60 dB, the way one speaks of a ringing body.
class Envelope {
 public:
  struct Params {
    double attack = 0.002;  // seconds from silence to full level
    double hold = 0.0;      // seconds at full level
    double decay = 0.0;     // seconds to fall 60 dB towards sustain; 0: no decay
    double sustain = 1.0;   // level held after the decay, 0..1
    double release = 0.03;  // seconds to fall 60 dB after the gate closes
  };

  // `gate`: seconds until release starts; 0 lets the envelope run free (no release).
  Envelope(const Params& params, double gate);

  double level(double t) const;
  // Seconds until the voice has fallen below -80 dB for good; negative if it never does.
  double length() const;

 private:
  double shape(double t) const;

  Params params_;
  double gate_;
};

}  // namespace soundgen
