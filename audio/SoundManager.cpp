/*
 * Fills a table of named sounds from the bank file and drives the music. Initialize makes the
 * music component and chains the bank's loading onto the Factory's main menu hook. Loading gives
 * each entry a sound and a sound group, and starts dynamic entries at volume zero under a shared
 * parent group. PlaySoundMsg requests are only queued in the cross-fade; Update then advances it
 * and sets the music's volume.
 */
#include "audio/SoundManager.h"

#include "audio/PlaySoundMsg.h"
#include "audio/Sound.h"
#include "audio/SoundBankFile.h"
#include "audio/SoundSystem.h"
#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "engine/FatalError.h"
#include "graphics/Graphics.h"
#include "objects/ComponentOwner.h"
#include "objects/Factory.h"
#include "platform/FileSystem.h"
#include "platform/Window.h"

namespace Tenvik {

SoundManager* g_soundManager = nullptr;

namespace {

const char* const kBankFileName = "sound_bank.txt";
const char* const kDynamicMasterName = "dynamic sound master group";
// A bank is a few hundred short lines; anything far larger is not one.
constexpr std::size_t kMaxBankBytes = 4u << 20;
constexpr int kUnlimitedAudible = -1;
constexpr float kMuteFadeSpeed = 2.0f;

bool StartedSoundSystem() { return g_soundSystem && g_soundSystem->IsStarted(); }

}  // namespace

SoundManager::SoundManager() {
  FatalErrorIf(g_soundManager != nullptr, "Sound Manager has already been created!");
  g_soundManager = this;
}

SoundManager::~SoundManager() {
  if (m_music) DeleteComponent(m_music);
  // Tested because a second manager, refused in the constructor, must not clear the pointer to the
  // first.
  if (g_soundManager == this) g_soundManager = nullptr;
}

bool SoundManager::Initialize() {
  if (!m_music) {
    m_music = BlockNew<Sound>();
    // The music component is not added to any owner here, so the manager initialises, updates the
    // volume of and deletes it itself.
    if (m_music) m_music->Initialize();
  }
  HookIntoMainMenuLoad();
  return true;
}

// The Factory loads the main menu's resources once, at the first hand-over of "MainMenu"; the
// bank loads after what the hook already does (the textures).
void SoundManager::HookIntoMainMenuLoad() {
  if (!g_factory) return;
  Factory::HandOverHooks hooks = g_factory->GetHandOverHooks();
  // Taken out before the hook is replaced; without it the new hook would drop the work already
  // registered there.
  auto earlier = hooks.loadMainMenuResources;
  hooks.loadMainMenuResources = [earlier] {
    if (earlier) earlier();
    // Goes through the global and not a captured pointer, because the hook stays in the Factory
    // and may be called after this manager is gone.
    if (g_soundManager) g_soundManager->LoadSoundBank();
  };
  g_factory->SetHandOverHooks(std::move(hooks));
}

// The fades advance one fixed step a frame, whatever the frame's length.
void SoundManager::Update(float /*dt*/) {
  if (m_music) m_crossFade.Step(*m_music, m_musicVolume);
  // Set again every frame, after the step, so that the level in m_musicVolume reaches the music in
  // the same frame.
  if (m_music) m_music->SetVolume(m_musicVolume);
}

void SoundManager::HandleMessage(Message& message) {
  // The cast below is only valid for this message type, so others must leave here.
  if (message.type != MessageType::PlaySound) return;
  auto& request = static_cast<PlaySoundMsg&>(message);
  auto found = m_bank.find(request.name);
  if (found == m_bank.end()) {
    FatalError("Unable to find sound \"" + request.name + "\"");
    return;
  }
  m_crossFade.Queue(found->second.sound, request.volume);
}

void SoundManager::LoadSoundBank() {
  if (!StartedSoundSystem() || !g_engine) return;
  AudioLibrary& library = g_soundSystem->GetLibrary();
  m_dynamicMaster = g_soundSystem->CreateChannelGroup(kDynamicMasterName);
  if (m_dynamicMaster.IsNull()) return;
  g_soundSystem->Check(library.AddGroup(g_soundSystem->GetMaster(), m_dynamicMaster));
  // Holds back every dynamic sound while the bank loads. AddDynamicSound starts them one by one,
  // and the release at the end lets them begin together rather than spread over the loading time.
  g_soundSystem->Check(library.SetGroupPaused(m_dynamicMaster, true));

  // The two parts are joined as they are, so the directory's path has to end in a separator.
  const std::string path = g_engine->GetResourceDirectory("Sounds").fullPath + kBankFileName;
  if (Platform::IsRegularFile(Platform::NativePath(path))) {
    std::string text;
    // The limit is 4 << 20 = 4194304 bytes, which the message below shifts back to 4 MiB.
    if (Platform::ReadWholeFile(Platform::NativePath(path), text, kMaxBankBytes))
      ReadBankText(text);
    else
      FatalError("The sound bank \"" + path + "\" cannot be read or is larger than " +
                 std::to_string(kMaxBankBytes >> 20) + " MiB");
  }
  // Reached with or without a bank file, so the parent group is not left paused for sounds added
  // later through AddDynamicSound.
  g_soundSystem->Check(library.SetGroupPaused(m_dynamicMaster, false));
}

void SoundManager::ReadBankText(const std::string& text) {
  for (const SoundBankEntry& entry : ParseSoundBank(text)) {
    AddEntry(entry);
    // Loading runs inside one call of the hook, so window messages and the loading screen are
    // served here after each entry.
    KeepWindowResponsive();
  }
}

void SoundManager::AddEntry(const SoundBankEntry& entry) {
  // Has to come first: AddDynamicSound finds the sound through the bank entry made here.
  AddSound(entry.name, entry.file, entry.is3D, entry.loop, entry.volume);
  if (entry.dynamic) AddDynamicSound(entry.name);
}

void SoundManager::KeepWindowResponsive() {
  if (Platform::g_window) Platform::g_window->PumpMessages();
  if (g_graphics) g_graphics->DrawLoadingScreen();
}

void SoundManager::AddSound(const std::string& name, const std::string& file, bool is3D, bool loop,
                            float volume) {
  if (!StartedSoundSystem() || !g_engine) return;
  const std::string path = g_engine->GetResourceDirectory("Sounds").fullPath + file;
  BankEntry entry;
  // The sound system keeps one sound per path, so two names with the same file share a sound, made
  // with the flags of the first.
  entry.sound = g_soundSystem->GetSound(path, is3D, loop);
  entry.group = g_soundSystem->CreateSoundGroup(name + " group");
  // Without a group the sound is still entered in the bank, but the entry's volume is not applied.
  if (!entry.group.IsNull()) {
    AudioLibrary& library = g_soundSystem->GetLibrary();
    g_soundSystem->Check(library.SetSoundGroupMaxAudible(entry.group, kUnlimitedAudible));
    g_soundSystem->Check(library.SetSoundGroupMaxAudibleBehavior(
        entry.group, AudioLibrary::MaxAudibleBehavior::Mute));
    g_soundSystem->Check(library.SetSoundGroupMuteFadeSpeed(entry.group, kMuteFadeSpeed));
    g_soundSystem->Check(library.SetSoundGroupVolume(entry.group, volume));
    if (!entry.sound.IsNull())
      g_soundSystem->Check(library.SetSoundGroup(entry.sound, entry.group));
  }
  // Stored even when the sound is null, so a file that failed to load still counts as a known
  // name. A repeated name replaces the earlier entry.
  m_bank[name] = entry;
}

void SoundManager::AddDynamicSound(const std::string& name) {
  auto found = m_bank.find(name);
  if (!StartedSoundSystem() || found == m_bank.end() || m_dynamicMaster.IsNull()) return;
  AudioLibrary& library = g_soundSystem->GetLibrary();
  AudioChannelGroup group = g_soundSystem->CreateChannelGroup(name + " dynamic group");
  if (group.IsNull()) return;
  g_soundSystem->Check(library.SetGroupPaused(group, false));
  // The sound runs from load time but is not heard until someone raises the volume of the group,
  // which GetDynamicGroup hands out.
  g_soundSystem->Check(library.SetGroupVolume(group, 0));
  // Recorded before the sound is started, so GetDynamicGroup finds the group even if a later step
  // fails.
  m_dynamicGroups[name] = group;
  g_soundSystem->Check(library.AddGroup(m_dynamicMaster, group));
  // A file that failed to load has already been reported; its group stays silent.
  if (found->second.sound.IsNull()) return;
  AudioChannel channel;
  // Started paused, moved into the silent group and only then let go; started running, it could be
  // heard for a moment outside that group.
  if (!g_soundSystem->Check(library.PlaySound(found->second.sound, true, channel))) return;
  if (!g_soundSystem->Check(library.SetChannelGroup(channel, group))) return;
  g_soundSystem->Check(library.SetChannelPaused(channel, false));
}

AudioSound SoundManager::GetBankSound(const std::string& name) {
  auto found = m_bank.find(name);
  FatalErrorIf(found == m_bank.end(), "The sound you're trying to play isn't in the soundbank");
  // Tested again because execution can continue after the fatal error, and the end iterator must
  // not be read. GetDynamicGroup does the same.
  return found == m_bank.end() ? AudioSound{} : found->second.sound;
}

AudioChannelGroup SoundManager::GetDynamicGroup(const std::string& name) {
  auto found = m_dynamicGroups.find(name);
  FatalErrorIf(found == m_dynamicGroups.end(),
               "Sound isn't assigned to a dynamic channel. Try calling some SoundManagerFunctions");
  return found == m_dynamicGroups.end() ? AudioChannelGroup{} : found->second;
}

}  // namespace Tenvik
