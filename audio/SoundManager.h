#pragma once
#include <map>
#include <string>
#include <unordered_map>

#include "audio/AudioHandle.h"
#include "audio/MusicCrossFade.h"
#include "engine/System.h"

namespace Tenvik {

class Sound;
struct SoundBankEntry;

// Knows the game's sounds by name: reads the sound bank, gives every sound a sound group at
// the bank's volume, starts the "dynamic" ones silently in groups of their own at load time,
// and cross-fades the music when asked with a PlaySoundMsg.
class SoundManager : public System {
 public:
  SoundManager();
  ~SoundManager() override;
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  // Makes the music component and has the bank loaded when the main menu is first entered.
  bool Initialize() override;
  // Advances the cross-fades and applies the music volume.
  void Update(float dt) override;
  void HandleMessage(Message& message) override;
  std::string GetName() override { return "SoundManager"; }

  // Reads "sound_bank.txt" of the Sounds directory; a missing file loads nothing.
  void LoadSoundBank();
  // Fatal for a name missing from the bank (the null sound is then returned).
  AudioSound GetBankSound(const std::string& name);
  // Fatal for a name without a dynamic group (the null group is then returned).
  AudioChannelGroup GetDynamicGroup(const std::string& name);

  void AddSound(const std::string& name, const std::string& file, bool is3D, bool loop,
                float volume);
  void AddDynamicSound(const std::string& name);

  Sound* GetMusic() const { return m_music; }
  float GetMusicVolume() const { return m_musicVolume; }
  bool IsInBank(const std::string& name) const { return m_bank.count(name) != 0; }
  std::size_t GetBankSize() const { return m_bank.size(); }

 private:
  struct BankEntry {
    AudioSound sound;
    AudioSoundGroup group;
  };

  void HookIntoMainMenuLoad();
  void ReadBankText(const std::string& text);
  void AddEntry(const SoundBankEntry& entry);
  void KeepWindowResponsive();

  AudioChannelGroup m_dynamicMaster;
  std::map<std::string, AudioChannelGroup> m_dynamicGroups;
  std::unordered_map<std::string, BankEntry> m_bank;
  Sound* m_music = nullptr;
  MusicCrossFade m_crossFade;
  float m_musicVolume = 1.0f;
};

extern SoundManager* g_soundManager;

}  // namespace Tenvik
