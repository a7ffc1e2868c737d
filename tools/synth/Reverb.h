#pragma once
#include <vector>

#include "tools/synth/Signal.h"

namespace Synth {

// A small room or hall: parallel damped combs and series all-passes per side.
class Reverb {
 public:
  // size 0..1 (longer tail), damping 0..1 (darker tail).
  Reverb(float size, float damping);
  // Mixes the reverberated signal in at `wet`. A loop is run through twice so that the tail of
  // its end rings on at its start.
  void Process(Signal& signal, float wet, bool loop = false);

 private:
  struct Line {
    std::vector<float> buffer;
    std::size_t index = 0;
    float store = 0;
  };
  float Run(int side, float input);

  std::vector<Line> m_combs[2];
  std::vector<Line> m_allPasses[2];
  float m_feedback;
  float m_damping;
};

}  // namespace Synth
