/*
 * Turns a note name into hertz by way of a MIDI note number, and shifts frequencies by semitones;
 * text that does not fit gives nullopt.
 */
#include "Pitch.h"

#include <cmath>

namespace soundgen {

std::optional<double> Pitch::frequency(const std::string& name) {
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return std::nullopt;
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitone[letter - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  std::string octaveText = name.substr(i);
  if (octaveText.empty() || octaveText.size() > 2) return std::nullopt;
  for (std::size_t k = 0; k < octaveText.size(); ++k) {
    const bool digit = octaveText[k] >= '0' && octaveText[k] <= '9';
    // A minus sign passes only before a single digit, so std::stoi gets a valid number.
    if (!digit && !(k == 0 && octaveText[k] == '-' && octaveText.size() == 2)) return std::nullopt;
  }
  const int octave = std::stoi(octaveText);
  if (octave < -1 || octave > 9) return std::nullopt;
  // A4 gives 12 * 5 + 9 = 69, hence 440 Hz; Cb4 gives 59, the same as B3.
  const int midi = 12 * (octave + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double Pitch::transpose(double hz, double semitones) {
  return hz * std::pow(2.0, semitones / 12.0);
}

}  // namespace soundgen
