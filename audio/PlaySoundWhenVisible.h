#pragma once
#include <string>

#include "audio/SoundChannel.h"
#include "objects/Component.h"

namespace Tenvik {

class Transform;

// Plays a sound once through the player's Sound, then fades it in by 0.01 a frame while its
// own object is in view and enabled, and out by as much otherwise. Destroying it stops it.
class PlaySoundWhenVisible : public Component {
 public:
  static constexpr float kFadeStep = 0.01f;
  // How far beyond the screen's edge an object still counts as in view, in world units.
  static constexpr float kViewMargin = 256;

  PlaySoundWhenVisible() : Component("PlaySoundWhenVisible") {}
  // Copies take the reflected members and start over.
  PlaySoundWhenVisible(const PlaySoundWhenVisible& other);
  PlaySoundWhenVisible& operator=(const PlaySoundWhenVisible&) = default;

  Component* Clone() override;
  bool Initialize() override;
  void Update(float dt) override;
  void Destroy() override;

  void SetEnabled(bool enabled) { m_enabled = enabled; }
  const SoundChannel& GetChannel() const { return m_channel; }

  std::string m_name;
  bool m_enabled = true;

 private:
  void StartThroughPlayer();
  void FadeOut();
  void FadeIn();
  bool IsOutsideView() const;

  Transform* m_transform = nullptr;
  SoundChannel m_channel;
  float m_fullVolume = 0;
  float m_volume = 0;
  bool m_firstUpdate = true;
};

void RegisterPlaySoundWhenVisibleMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::PlaySoundWhenVisible)
