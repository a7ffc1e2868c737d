/*
 * Starts the audio library and holds what the rest of the audio code shares: the master group, the
 * sounds by path and the scale from world to audio units. The constructor runs the whole start-up
 * and records in m_started whether it worked; the later operations test that flag first. Library
 * results mostly go through Check, which reports a failure as fatal and returns false so that the
 * caller can back out.
 */
#include "audio/SoundSystem.h"

#include "audio/OpenALAudioLibrary.h"
#include "engine/FatalError.h"
#include "platform/Window.h"

namespace Tenvik {

SoundSystem* g_soundSystem = nullptr;

namespace {

constexpr int kDriverNameBytes = 256;
constexpr unsigned int kEmulatedBufferLength = 1024;
constexpr int kEmulatedBufferCount = 10;
constexpr int kSigmaTelRate = 48000;
constexpr float kMinDistance = 0.5f;
constexpr float kMaxDistance = 5000.0f;

}  // namespace

SoundSystem::SoundSystem(float distanceFactor, std::unique_ptr<AudioLibrary> library)
    : m_library(std::move(library)), m_distanceFactor(distanceFactor) {
  FatalErrorIf(g_soundSystem != nullptr, "Sound system already initialized!");
  g_soundSystem = this;
  if (!m_library) m_library = std::make_unique<OpenALAudioLibrary>();
  m_started = StartLibrary();
  // Tried here and again in Initialize, since the window may not exist yet. The m_listening flag
  // keeps the listener from being added twice.
  ListenToWindow();
}

SoundSystem::~SoundSystem() {
  if (Platform::g_window && m_listening) Platform::g_window->RemoveListener(this);
  // The sounds belong to the library, so they are released while it is still open.
  for (auto& [path, sound] : m_sounds) m_library->ReleaseSound(sound);
  m_sounds.clear();
  m_library->Close();
  if (g_soundSystem == this) g_soundSystem = nullptr;
}

bool SoundSystem::StartLibrary() {
  unsigned int version = 0;
  if (!Check(m_library->GetVersion(version))) return false;
  FatalErrorIf(version < AudioLibrary::kVersion,
               "You are using an old version of FMOD, you need some newer version");
  // Output, speaker mode, buffer size and sample format have to be settled before Init, so
  // ChooseOutput runs first. The 3-D settings and the master group need the initialised library.
  if (!ChooseOutput() || !InitWithStereoFallback()) return false;
  if (!Check(m_library->Set3DSettings(1.0f, m_distanceFactor, 1.0f))) return false;
  return Check(m_library->GetMasterChannelGroup(m_master));
}

// Without drivers the game runs silently; otherwise driver 0's speaker mode, with the
// workarounds for emulated drivers and for one maker's chips.
bool SoundSystem::ChooseOutput() {
  int drivers = 0;
  if (!Check(m_library->GetNumDrivers(drivers))) return false;
  // With no driver there is nothing to ask for capabilities or a name, so the remaining steps are
  // skipped.
  if (drivers == 0) return Check(m_library->SetOutput(AudioLibrary::Output::NoSound));
  unsigned int caps = 0;
  AudioLibrary::SpeakerMode mode = AudioLibrary::SpeakerMode::Stereo;
  if (!Check(m_library->GetDriverCaps(0, caps, mode))) return false;
  if (!Check(m_library->SetSpeakerMode(mode))) return false;
  // Emulated hardware gets 10 buffers of 1024 samples, 10240 in all, which would be about 0.21 s
  // at 48 kHz.
  if ((caps & AudioLibrary::kCapsHardwareEmulated) &&
      !Check(m_library->SetDSPBufferSize(kEmulatedBufferLength, kEmulatedBufferCount)))
    return false;
  std::string name;
  if (!Check(m_library->GetDriverInfo(0, name, kDriverNameBytes))) return false;
  // Matched anywhere in the driver's name; other drivers keep the library's own format.
  if (name.find("SigmaTel") == std::string::npos) return true;
  return Check(m_library->SetSoftwareFormat(kSigmaTelRate, AudioLibrary::SampleFormat::PcmFloat, 0,
                                            0, AudioLibrary::Resampler::Linear));
}

bool SoundSystem::InitWithStereoFallback() {
  AudioResult result = m_library->Init(kMaxChannels);
  // Only this result earns a second try, in stereo. It is kept away from Check until the end
  // because the first failure is not yet fatal.
  if (result == AudioResult::OutputCreateBuffer) {
    if (!Check(m_library->SetSpeakerMode(AudioLibrary::SpeakerMode::Stereo))) return false;
    result = m_library->Init(kMaxChannels);
  }
  return Check(result);
}

bool SoundSystem::Initialize() {
  ListenToWindow();
  return true;
}

void SoundSystem::ListenToWindow() {
  if (!Platform::g_window || m_listening) return;
  Platform::g_window->AddListener(this);
  m_listening = true;
}

void SoundSystem::Update(float /*dt*/) {
  if (!m_started) return;
  m_library->Set3DListenerAttributes(0, ToAudioPosition(m_listenerPosition), AudioVector{},
                                     AudioVector{0, 0, 1}, AudioVector{0, 1, 0});
  // Runs after the listener is set, so that this update works with the current listener.
  m_library->Update();
}

bool SoundSystem::Check(AudioResult result) {
  if (result == AudioResult::Ok) return true;
  FatalError(std::string("FmodError: ") + AudioResultText(result));
  // Reached when the fatal error returns, so callers must still handle false.
  return false;
}

AudioSound SoundSystem::GetSound(const std::string& path, bool is3D, bool loop) {
  if (!m_started) return {};
  auto found = m_sounds.find(path);
  // The path alone is the key: asking for a looping sound after a plain one of the same file gives
  // the plain one.
  if (found != m_sounds.end()) return found->second;
  const unsigned int mode = (is3D ? AudioLibrary::kMode3D : AudioLibrary::kMode2D) |
                            (loop ? AudioLibrary::kLoopNormal : AudioLibrary::kLoopOff) |
                            AudioLibrary::kSoftware;
  AudioSound sound;
  const AudioResult result = m_library->CreateSound(path, mode, sound);
  if (result != AudioResult::Ok) {
    // The description alone would not say which of the game's files is at fault.
    FatalError(std::string("FmodError: ") + AudioResultText(result) + " (" + path + ")");
    // Nothing is stored for a failed file, so the next request tries to load it again.
    return {};
  }
  if (!Check(m_library->SetSound3DMinMaxDistance(sound, kMinDistance, kMaxDistance))) return {};
  m_sounds[path] = sound;
  return sound;
}

AudioSoundGroup SoundSystem::CreateSoundGroup(const std::string& name) {
  AudioSoundGroup group;
  // If this fails, or the system never started, the caller gets a null group and has to test for
  // it.
  if (m_started) Check(m_library->CreateSoundGroup(name, group));
  return group;
}

AudioChannelGroup SoundSystem::CreateChannelGroup(const std::string& name) {
  AudioChannelGroup group;
  if (m_started) Check(m_library->CreateChannelGroup(name, group));
  return group;
}

bool SoundSystem::IsMuted() {
  bool muted = false;
  if (m_started) Check(m_library->GetGroupMute(m_master, muted));
  return muted;
}

void SoundSystem::SetMute(bool mute) {
  if (m_started) Check(m_library->SetGroupMute(m_master, mute));
}

void SoundSystem::SetMasterPaused(bool paused) {
  // Called on focus changes through the window listener; unlike SetMute, it lets a failed result
  // pass without a fatal error.
  if (m_started) m_library->SetGroupPaused(m_master, paused);
}

AudioVector SoundSystem::ToAudioPosition(const Vec2& position) const {
  // The sound plane lies at depth 0. With a factor of 0.015625, which is 1/64, the world position
  // (128, 64) becomes (2, 1, 0).
  return {position.x * m_distanceFactor, position.y * m_distanceFactor, 0};
}

}  // namespace Tenvik
