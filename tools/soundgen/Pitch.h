#pragma once

#include <optional>
#include <string>

namespace soundgen {

// Note names of equal temperament (A4 = 440 Hz): "C4", "F#2", "Bb3", octaves -1 .. 9.
class Pitch {
 public:
  // The frequency of a note name, or nothing if the text is not a note name.
  static std::optional<double> frequency(const std::string& name);
  // The frequency `semitones` above (or below) `hz`.
  static double transpose(double hz, double semitones);
};

}  // namespace soundgen
