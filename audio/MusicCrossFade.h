#pragma once
#include <deque>

#include "audio/AudioHandle.h"

namespace Tenvik {

class Sound;

// The music's cross-fades, advanced in fixed steps of 0.016 s: the music fades out over two
// seconds from the volume it has when the fade begins, stops, the next track starts silently
// (the step after the fade out ends) and fades in to its volume over three seconds.
// Requests made during a cross-fade wait for it to end, each getting a whole cross-fade.
class MusicCrossFade {
 public:
  static constexpr float kStep = 0.016f;
  static constexpr float kFadeOutTime = 2.0f;
  static constexpr float kFadeInTime = 3.0f;

  void Queue(AudioSound track, float volume);
  // One step; writes the music volume it leads to.
  void Step(Sound& music, float& musicVolume);

 private:
  enum class Phase { Waiting, FadingOut, Starting, FadingIn };
  struct Request {
    AudioSound track;
    float volume;
  };

  void FadeOut(float& musicVolume);
  void FadeIn(float& musicVolume);

  std::deque<Request> m_requests;
  Phase m_phase = Phase::Waiting;
  float m_elapsed = 0;
  float m_fadeOutFrom = 0;
};

}  // namespace Tenvik
