#pragma once
#include <string>

#include "audio/AudioHandle.h"
#include "audio/SoundChannel.h"
#include "objects/Component.h"

namespace Tenvik {

// Gives its owner a channel group of its own, under the master group, through which it plays
// sounds by bank name; the group follows the owner's body in 3-D. Sounds already playing play
// to their end when the component goes.
class PhysicsBody;

class Sound : public Component {
 public:
  Sound();
  // Copies are detached and have no group until initialised.
  Sound(const Sound& other);
  Sound& operator=(const Sound&) = default;

  Component* Clone() override;
  bool Initialize() override;
  void Update(float dt) override;

  // Plays on a free channel and moves it into this component's group. A null sound (one the
  // bank could not give) plays nothing and gives the null channel.
  SoundChannel Play(AudioSound sound);
  // The bank's sound of that name; a name missing from the bank is fatal there.
  SoundChannel Play(const std::string& name);
  void Stop();
  void SetVolume(float volume);
  AudioChannelGroup GetChannelGroup() const { return m_channelGroup; }

 private:
  AudioChannelGroup m_channelGroup;
  PhysicsBody* m_body = nullptr;
};

void RegisterSoundMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::Sound)
