#pragma once

#include <cstdint>
#include <vector>

#include "Event.h"

namespace soundgen {

// A step sequencer for music: tracks of notes on a grid of steps (bars x beats x steps per
// beat) at a tempo, each track played by one instrument voice. A track's pattern repeats to
// fill the song.
class Sequencer {
 public:
  struct Note {
    int step = 0;               // first step, within the pattern
    int steps = 1;              // steps held
    std::vector<double> freqs;  // Hz, several for a chord; empty: the instrument's own pitch
    double accent = 1.0;        // gain factor
  };

  struct Track {
    Voice::Params instrument;
    double gain = 1.0;
    double gate = 0.85;      // share of the held steps before release; 0: envelope runs free
    double transpose = 0.0;  // semitones
    int patternSteps = 0;    // length of the pattern; divides the song's steps
    std::vector<Note> notes;
  };

  struct Params {
    double bpm = 120.0;
    int bars = 4;
    int beatsPerBar = 4;
    int stepsPerBeat = 4;
    std::vector<Track> tracks;
  };

  explicit Sequencer(const Params& params);

  int totalSteps() const;
  double stepSeconds() const;
  double length() const;
  std::vector<Event> events(std::uint64_t salt) const;

 private:
  Params params_;
};

}  // namespace soundgen
