#pragma once
#include <string>

#include "audio/AudioHandle.h"
#include "objects/Component.h"

namespace Tenvik {

class Transform;

// Turns one of the bank's always-playing dynamic sounds up and down by where the player stands
// across the emitter: the volume goes from Lvolume² (radius or more to the left, in the
// emitter's frame turned by angle) to Rvolume² (radius or more to the right).
class DynamicSound : public Component {
 public:
  DynamicSound();
  // Copies take the reflected members and the source's group; the links are looked up again.
  DynamicSound(const DynamicSound& other);
  DynamicSound& operator=(const DynamicSound&) = default;

  Component* Clone() override;
  void Update(float dt) override;

  void SetRadius(float radius) { m_radius = radius; }

  float m_Lvolume = 0;
  float m_Rvolume = 1;
  float m_radius = 512;
  float m_angle = 0;
  std::string m_soundName;

 private:
  bool ResolveLinks();
  void FollowSoundName();
  void DrawZone();
  float VolumeAtPlayer() const;

  Transform* m_transform = nullptr;
  Transform* m_playerTransform = nullptr;
  AudioChannelGroup m_dynamicGroup;
  std::string m_currentSoundName;
  // The name last asked for: a name without a group is reported once, not every frame.
  std::string m_askedFor;
};

void RegisterDynamicSoundMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::DynamicSound)
