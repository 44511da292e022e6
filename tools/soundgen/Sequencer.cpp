/*
 * Expands tracks on a tempo grid into voice events by repeating each pattern across the song and
 * emitting one event per frequency, track by track, so the list need not be in time order.
 */
#include "Sequencer.h"

#include "Pitch.h"

namespace soundgen {

Sequencer::Sequencer(const Params& params) : params_(params) {}

int Sequencer::totalSteps() const {
  return params_.bars * params_.beatsPerBar * params_.stepsPerBeat;
}

double Sequencer::stepSeconds() const {
  // At 120 bpm with 4 steps per beat, 0.5 s per beat gives 0.125 s.
  return 60.0 / params_.bpm / params_.stepsPerBeat;
}

double Sequencer::length() const {
  return totalSteps() * stepSeconds();
}

std::vector<Event> Sequencer::events(std::uint64_t salt) const {
  std::vector<Event> events;
  std::uint64_t serial = 0;
  for (const auto& track : params_.tracks) {
    // patternSteps must be above 0, or offset would never advance.
    for (int offset = 0; offset < totalSteps(); offset += track.patternSteps) {
      for (const auto& note : track.notes) {
        std::vector<double> freqs = note.freqs;
        if (freqs.empty()) freqs.push_back(track.instrument.freq);
        for (double f : freqs) {
          Event e;
          e.start = (offset + note.step) * stepSeconds();
          e.voice = track.instrument;
          const double hz = Pitch::transpose(f, track.transpose);
          // A gliding instrument (a kick, a falling lead) keeps its glide's interval.
          if (e.voice.freqEnd > 0) e.voice.freqEnd *= hz / e.voice.freq;
          // Must follow the glide line, which still needs the instrument's own freq.
          e.voice.freq = hz;
          e.voice.gain *= track.gain * note.accent;
          e.voice.duration = track.gate > 0 ? note.steps * stepSeconds() * track.gate : 0.0;
          e.salt = salt * 1000003u + serial++;
          events.push_back(e);
        }
      }
    }
  }
  return events;
}

}  // namespace soundgen
