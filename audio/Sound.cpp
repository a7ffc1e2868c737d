/*
 * Plays sounds inside a channel group that belongs to one component, so that they can be stopped,
 * made louder or placed in space together. Initialize makes the group and hangs it under the
 * master group; Update moves it to the position of the owner's body. The methods that use the
 * audio library first test that the sound system has started, and without it they do nothing.
 */
#include "audio/Sound.h"

#include "audio/SoundManager.h"
#include "audio/SoundSystem.h"
#include "engine/BlockNew.h"
#include "engine/MetaNotPrimitive.h"
#include "objects/ComponentOwner.h"
#include "physics/PhysicsBody.h"

TENVIK_DEFINE_META(Tenvik::Sound, "Tenvik::Sound")

namespace Tenvik {

namespace {

bool StartedSoundSystem() { return g_soundSystem && g_soundSystem->IsStarted(); }

}  // namespace

Sound::Sound() : Component("Sound") {}

// The group and the cached body stay null, so the copy looks up its own body and does not share
// the original's group.
Sound::Sound(const Sound& other) : Component(other) {}

Component* Sound::Clone() { return BlockNew<Sound>(*this); }

bool Sound::Initialize() {
  // A second call keeps the existing group. Having no sound system is not a failure, so the game
  // goes on without sound.
  if (!StartedSoundSystem() || !m_channelGroup.IsNull()) return true;
  m_channelGroup = g_soundSystem->CreateChannelGroup("");
  if (!m_channelGroup.IsNull())
    g_soundSystem->Check(
        g_soundSystem->GetLibrary().AddGroup(g_soundSystem->GetMaster(), m_channelGroup));
  return true;
}

void Sound::Update(float /*dt*/) {
  if (!StartedSoundSystem() || m_channelGroup.IsNull()) return;
  // Looked up on first need and then kept, so a body added to the owner after Initialize is still
  // found.
  if (!m_body && m_owner) m_body = m_owner->GetComponent<PhysicsBody>("PhysicsBody");
  if (!m_body) return;
  g_soundSystem->GetLibrary().OverrideGroup3DAttributes(
      m_channelGroup, g_soundSystem->ToAudioPosition(m_body->GetPosition()), AudioVector{});
}

SoundChannel Sound::Play(AudioSound sound) {
  if (!StartedSoundSystem() || sound.IsNull()) return {};
  AudioLibrary& library = g_soundSystem->GetLibrary();
  AudioChannel channel;
  // The library first starts the sound outside our group; only the next call brings it under this
  // component's Stop, SetVolume and position.
  if (!g_soundSystem->Check(library.PlaySound(sound, false, channel))) return {};
  // Before initialisation there is no group of our own: the sound stays in the master group.
  if (!m_channelGroup.IsNull() &&
      !g_soundSystem->Check(library.SetChannelGroup(channel, m_channelGroup)))
    return {};
  return SoundChannel(channel);
}

SoundChannel Sound::Play(const std::string& name) {
  if (!g_soundManager) return {};
  return Play(g_soundManager->GetBankSound(name));
}

void Sound::Stop() {
  // Acts on the whole group, so it also ends sounds whose SoundChannel a caller still holds.
  if (StartedSoundSystem() && !m_channelGroup.IsNull())
    g_soundSystem->GetLibrary().StopGroup(m_channelGroup);
}

void Sound::SetVolume(float volume) {
  if (StartedSoundSystem() && !m_channelGroup.IsNull())
    g_soundSystem->GetLibrary().SetGroupVolume(m_channelGroup, volume);
}

void RegisterSoundMembers() { SetCreator<Sound>(MetaTypeOf<Sound>(), true); }

}  // namespace Tenvik
