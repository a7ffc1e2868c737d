#include "audio/MusicCrossFade.h"

#include <cmath>

#include "audio/Sound.h"

namespace Tenvik {

namespace {

// Exponential ease in and out, as the engine's timed sequences ease: t elapsed of duration d,
// from b by c, with no special case at either end.
float EaseExponentialInOut(float t, float b, float c, float d) {
  const float e = t / (d * 0.5f);
  if (e < 1) return b + (c * 0.5f) * std::pow(2.0f, 10 * (e - 1));
  return b + (c * 0.5f) * (2 - std::pow(2.0f, -10 * (e - 1)));
}

}  // namespace

void MusicCrossFade::Queue(AudioSound track, float volume) {
  m_requests.push_back({track, volume});
}

void MusicCrossFade::Step(Sound& music, float& musicVolume) {
  if (m_requests.empty()) return;
  switch (m_phase) {
    case Phase::Waiting:
      // A fade queued behind another starts from where that one left the volume.
      m_fadeOutFrom = musicVolume;
      m_elapsed = 0;
      m_phase = Phase::FadingOut;
      FadeOut(musicVolume);
      break;
    case Phase::FadingOut:
      FadeOut(musicVolume);
      break;
    case Phase::Starting:
      music.Stop();
      music.Play(m_requests.front().track);
      m_elapsed = 0;
      m_phase = Phase::FadingIn;
      FadeIn(musicVolume);
      break;
    case Phase::FadingIn:
      FadeIn(musicVolume);
      break;
  }
}

void MusicCrossFade::FadeOut(float& musicVolume) {
  m_elapsed += kStep;
  musicVolume = EaseExponentialInOut(m_elapsed, m_fadeOutFrom, -m_fadeOutFrom, kFadeOutTime);
  if (kFadeOutTime <= m_elapsed) m_phase = Phase::Starting;
}

void MusicCrossFade::FadeIn(float& musicVolume) {
  m_elapsed += kStep;
  musicVolume = EaseExponentialInOut(m_elapsed, 0, m_requests.front().volume, kFadeInTime);
  if (kFadeInTime > m_elapsed) return;
  m_requests.pop_front();
  m_phase = Phase::Waiting;
}

}  // namespace Tenvik
