#pragma once
#include "audio/AudioHandle.h"

namespace Tenvik {

// A sound being played, as the game holds on to it. Safe to keep after the sound has ended,
// been stopped or the sound system is gone: it then reports not playing and volume 0, and
// changes do nothing. A default-made channel is null.
class SoundChannel {
 public:
  SoundChannel() = default;
  explicit SoundChannel(AudioChannel handle) : m_handle(handle) {}

  bool IsNull() const { return m_handle.IsNull(); }
  bool IsPlaying() const;
  void Stop();
  void SetVolume(float volume);
  float GetVolume() const;
  void SetPaused(bool paused);
  AudioChannel GetHandle() const { return m_handle; }
  bool operator==(const SoundChannel&) const = default;

 private:
  AudioChannel m_handle;
};

}  // namespace Tenvik
