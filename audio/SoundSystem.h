#pragma once
#include <map>
#include <memory>
#include <string>

#include "audio/AudioLibrary.h"
#include "engine/System.h"
#include "engine/Vec2.h"
#include "platform/WindowListener.h"

namespace Tenvik {

// The engine system that owns the audio library: starts it, keeps one sound per audio file,
// makes the named groups the other audio code plays through, and sets the listener and lets
// the mixer run once a frame. Focus loss pauses everything; focus gain resumes it.
class SoundSystem : public System, public Platform::WindowListener {
 public:
  static constexpr int kMaxChannels = 100;

  // Starts the library at once (the system is usable before Initialize). library may be null:
  // the system then makes the OpenAL Soft one.
  explicit SoundSystem(float distanceFactor, std::unique_ptr<AudioLibrary> library = nullptr);
  ~SoundSystem() override;
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  // Listens to the window, which did not exist yet when the system was made.
  bool Initialize() override;
  void Update(float dt) override;
  std::string GetName() override { return "SoundSystem"; }

  // The sound of the file, made on first request; a later request gets the first sound whatever
  // its flags. A file that cannot be opened or decoded is fatal and gives the null sound.
  AudioSound GetSound(const std::string& path, bool is3D, bool loop);
  AudioSoundGroup CreateSoundGroup(const std::string& name);
  AudioChannelGroup CreateChannelGroup(const std::string& name);
  AudioChannelGroup GetMaster() const { return m_master; }
  bool IsMuted();
  void SetMute(bool mute);
  void SetMasterPaused(bool paused);
  AudioVector ToAudioPosition(const Vec2& position) const;

  // False when start-up failed: every operation is then a quiet no-op.
  bool IsStarted() const { return m_started; }
  AudioLibrary& GetLibrary() { return *m_library; }

  // A failed result is fatal ("FmodError: " and its description). True when it succeeded.
  bool Check(AudioResult result);

  void OnFocusGained() override { SetMasterPaused(false); }
  void OnFocusLost() override { SetMasterPaused(true); }

 private:
  bool StartLibrary();
  bool ChooseOutput();
  bool InitWithStereoFallback();
  void ListenToWindow();

  std::unique_ptr<AudioLibrary> m_library;
  AudioChannelGroup m_master;
  float m_distanceFactor;
  std::map<std::string, AudioSound> m_sounds;
  Vec2 m_listenerPosition;
  bool m_started = false;
  bool m_listening = false;
};

extern SoundSystem* g_soundSystem;

}  // namespace Tenvik
