#pragma once
#include <cstdint>
#include <vector>

#include "tools/synth/Signal.h"

namespace Synth {

// A looping piece: a chord a bar, played by the layers that are switched on, with a melody
// drawn from the scale that lands on chord notes on the strong beats. The loop is seamless:
// notes and reverb ringing past the end continue at the start.
struct Theme {
  struct Chord {
    int root;                // bass note (MIDI)
    std::vector<int> notes;  // middle register (MIDI)
  };
  enum class Lead { Bell, Pluck, Voice, Marimba };
  enum class Arpeggio { None, Pluck, Marimba, Bell };

  float bpm = 90;
  std::vector<Chord> chords;
  std::vector<int> scale;  // pitch classes 0..11 the melody may use
  Lead lead = Lead::Bell;
  Arpeggio arpeggio = Arpeggio::Pluck;
  bool pad = true;
  bool bass = true;
  bool kick = false;
  bool shaker = false;
  float melodyDensity = 0.5f;  // chance of a note on a weak eighth
  int repeats = 2;             // times through the chords (the melody varies)
  float reverbSize = 0.7f;
  float reverbWet = 0.35f;
  std::uint32_t seed = 1;
};

Signal Compose(const Theme& theme);

}  // namespace Synth
