/*
 * Composes a piece bar by bar into one stereo mix, then adds reverb and scales the result. Compose
 * makes a Composer for a single Run, which picks the chord of each bar and lets the enabled layers
 * render their notes and put them into the mix at their times. The melody carries its last note
 * over from bar to bar. Bass, shaker and melody draw from the same m_noise in that order, so
 * switching the bass or shaker also changes the melody.
 */
#include "tools/synth/Music.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/synth/Instruments.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Reverb.h"

namespace Synth {

namespace {

constexpr int kBeatsPerBar = 4;

// The second modulo brings negative notes into 0..11: -1 gives 11.
bool InScale(const std::vector<int>& scale, int note) {
  return std::find(scale.begin(), scale.end(), ((note % 12) + 12) % 12) != scale.end();
}

// The scale note nearest to `note` that is `steps` scale steps away.
int StepInScale(const std::vector<int>& scale, int note, int steps) {
  const int direction = steps > 0 ? 1 : -1;
  // Walks by semitones and counts only those in the scale: in C major one step up from 65 passes
  // 66 and returns 67. The scale needs at least one entry in 0..11, as only a match moves the
  // count on. Zero steps return the note unchanged.
  for (int moved = 0; moved != steps;) {
    note += direction;
    if (InScale(scale, note)) moved += direction;
  }
  return note;
}

// Tries the chord's notes from two octaves down to three up. On a tie the first one found wins:
// for chord 60, 64, 67 and note 74, both 72 and 76 are two away and 72 is returned. An empty chord
// returns the note itself.
int NearestChordNote(const std::vector<int>& chord, int note) {
  int best = note;
  int bestDistance = 100;
  for (int base : chord)
    for (int octave = -24; octave <= 36; octave += 12) {
      const int candidate = base + octave;
      const int distance = std::abs(candidate - note);
      if (distance < bestDistance) {
        best = candidate;
        bestDistance = distance;
      }
    }
  return best;
}

class Composer {
 public:
  explicit Composer(const Theme& theme)
      : m_theme(theme),
        m_beat(60.0f / theme.bpm),
        m_bars(static_cast<int>(theme.chords.size()) * theme.repeats),
        m_mix(2, m_bars * kBeatsPerBar * m_beat),
        m_noise(theme.seed) {}

  Signal Run() {
    for (int bar = 0; bar < m_bars; ++bar) {
      // The chord list starts over for each repeat.
      const Theme::Chord& chord = m_theme.chords[bar % m_theme.chords.size()];
      const float start = bar * kBeatsPerBar * m_beat;
      if (m_theme.pad) PadBar(chord, start);
      if (m_theme.bass) BassBar(chord, start);
      if (m_theme.arpeggio != Theme::Arpeggio::None) ArpeggioBar(chord, start, bar);
      if (m_theme.kick || m_theme.shaker) DrumBar(start);
      MelodyBar(chord, start, bar);
    }
    // The reverb needs the finished mix, as it runs through the whole loop twice. Scaling comes
    // last because the reverb changes the peak, so the gains given to Put matter only relative to
    // each other.
    Reverb reverb(m_theme.reverbSize, 0.5f);
    reverb.Process(m_mix, m_theme.reverbWet, true);
    m_mix.Normalize(0.85f);
    return m_mix;
  }

 private:
  // Wrapping lets notes that ring past the last bar continue in the first.
  void Put(const Signal& note, float at, float gain, float pan) {
    m_mix.Mix(note, at, gain, pan, true);
  }

  void PadBar(const Theme::Chord& chord, float start) {
    // The pad outlasts its bar by 0.6 s, so its release overlaps the attack of the next chord.
    const float length = kBeatsPerBar * m_beat + 0.6f;
    float pan = -0.4f;
    for (int note : chord.notes) {
      Put(Pad(NoteHz(note), length, 0.5f, 0.7f, 1400), start, 0.10f, pan);
      // Spreads the notes evenly from -0.4 to 0.4: three notes sit at -0.4, 0 and 0.4. The minimum
      // of 1 avoids dividing by zero for a single note.
      pan += 0.8f / std::max<std::size_t>(1, chord.notes.size() - 1);
    }
  }

  void BassBar(const Theme::Chord& chord, float start) {
    Put(Bass(NoteHz(chord.root), m_beat * 2 * 0.95f), start, 0.45f, 0);
    // The second half of the bar plays the root again or, half the time, the fifth above it.
    const int second = (m_noise.Uniform() < 0.5f) ? chord.root + 7 : chord.root;
    Put(Bass(NoteHz(second), m_beat * 2 * 0.95f), start + 2 * m_beat, 0.38f, 0);
  }

  Signal ArpeggioNote(float hz, float length) {
    switch (m_theme.arpeggio) {
      case Theme::Arpeggio::Marimba:
        return Marimba(hz, length);
      case Theme::Arpeggio::Bell:
        return Bell(hz, length, 2.0f, 1.0f);
      default:
        // Seeding from the pitch makes a repeated note sound the same and draws nothing from
        // m_noise.
        return Pluck(hz, length, 0.45f, static_cast<std::uint32_t>(hz * 7));
    }
  }

  void ArpeggioBar(const Theme::Chord& chord, float start, int bar) {
    static const int kPattern[] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int step = 0; step < 8; ++step) {
      // Odd bars start the pattern two places in. The last modulo fits it to the chord, so with
      // three notes index 3 becomes 0; the chord must not be empty.
      const int index = kPattern[(step + (bar % 2) * 2) % 8] % chord.notes.size();
      const float hz = NoteHz(chord.notes[index] + 12);
      const float gain = (step % 2 == 0 ? 0.16f : 0.11f);
      Put(ArpeggioNote(hz, m_beat * 1.5f), start + step * m_beat * 0.5f, gain,
          step % 2 == 0 ? -0.35f : 0.35f);
    }
  }

  void DrumBar(float start) {
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      // Kicks fall on the first and third beats, or on all four above 105 bpm.
      if (m_theme.kick && (beat % 2 == 0 || m_theme.bpm > 105))
        Put(Kick(0.4f), start + beat * m_beat, 0.35f, 0);
      if (!m_theme.shaker) continue;
      for (int half = 0; half < 2; ++half)
        Put(Shaker(0.12f, m_noise.Uniform() * 1e6f + 1), start + (beat + 0.5f * half) * m_beat,
            half ? 0.06f : 0.035f, 0.25f);
    }
  }

  // The added time lets a note ring on under the next one.
  Signal LeadNote(float hz, float length) {
    switch (m_theme.lead) {
      case Theme::Lead::Pluck:
        return Pluck(hz, length + 0.6f, 0.6f, static_cast<std::uint32_t>(hz));
      case Theme::Lead::Voice:
        return Voice(hz, length + 0.2f, 0.08f, 0.25f, static_cast<std::uint32_t>(hz));
      case Theme::Lead::Marimba:
        return Marimba(hz, length + 0.5f);
      default:
        return Bell(hz, length + 1.2f, 3.5f, 1.2f);
    }
  }

  // Eighth notes; strong beats land on chord notes, the others walk the scale or rest. The
  // last bar of every four holds a long chord note.
  void MelodyBar(const Theme::Chord& chord, float start, int bar) {
    const bool phraseEnd = bar % 4 == 3;
    const float gain = m_theme.lead == Theme::Lead::Voice ? 0.20f : 0.22f;
    for (int step = 0; step < 8; ++step) {
      const bool strong = step % 4 == 0;
      if (phraseEnd && step > 0) break;
      // Strong steps skip the test, and so make no draw here.
      if (!strong && m_noise.Uniform() > m_theme.melodyDensity) continue;
      if (strong) {
        // The two-semitone nudge picks which chord note is nearest: from 65 over 60, 64, 67, down
        // gives 64 and up gives 67.
        m_melody = NearestChordNote(chord.notes, m_melody + (m_noise.Uniform() < 0.5f ? -2 : 2));
      } else {
        const int steps = m_noise.Uniform() < 0.5f ? -1 : 1;
        m_melody = StepInScale(m_theme.scale, m_melody, steps);
      }
      // The clamped note is what is stored, so the next step starts from within the range.
      m_melody = std::clamp(m_melody, 64, 84);
      const float length = phraseEnd ? m_beat * 3.5f : m_beat * (strong ? 1.0f : 0.5f);
      Put(LeadNote(NoteHz(m_melody), length), start + step * m_beat * 0.5f, gain, 0.1f);
    }
  }

  // Declaration order matters: m_mix is sized from m_beat and m_bars, which must be initialized
  // before it. The theme is held by reference and must outlive the composer.
  const Theme& m_theme;
  float m_beat;
  int m_bars;
  Signal m_mix;
  Noise m_noise;
  int m_melody = 72;
};

}  // namespace

Signal Compose(const Theme& theme) { return Composer(theme).Run(); }

}  // namespace Synth
