/*
 * Forwards each operation on a playing sound to the audio library through the handle. Every call
 * looks the library up afresh, so a channel may outlive the sound system.
 */
#include "audio/SoundChannel.h"

#include "audio/SoundSystem.h"

namespace Tenvik {

// Results are not tested: a stale channel is a normal state, not a fault.
namespace {

AudioLibrary* Library() {
  return g_soundSystem && g_soundSystem->IsStarted() ? &g_soundSystem->GetLibrary() : nullptr;
}

}  // namespace

bool SoundChannel::IsPlaying() const {
  // This value stands when there is no started library or the handle is null; GetVolume uses 0 in
  // the same way.
  bool playing = false;
  if (AudioLibrary* library = Library(); library && !IsNull())
    library->IsChannelPlaying(m_handle, playing);
  return playing;
}

void SoundChannel::Stop() {
  if (AudioLibrary* library = Library(); library && !IsNull()) library->StopChannel(m_handle);
}

void SoundChannel::SetVolume(float volume) {
  if (AudioLibrary* library = Library(); library && !IsNull())
    library->SetChannelVolume(m_handle, volume);
}

float SoundChannel::GetVolume() const {
  float volume = 0;
  if (AudioLibrary* library = Library(); library && !IsNull())
    library->GetChannelVolume(m_handle, volume);
  return volume;
}

void SoundChannel::SetPaused(bool paused) {
  if (AudioLibrary* library = Library(); library && !IsNull())
    library->SetChannelPaused(m_handle, paused);
}

}  // namespace Tenvik
