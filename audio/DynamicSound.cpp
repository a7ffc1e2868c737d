/*
 * Sets the volume of a dynamic sound's channel group each frame from the player's position
 * relative to the emitter. Update first resolves the transforms and the group, then draws the
 * zone, follows any change of sound name and finally writes the volume. The group handle comes
 * from the sound manager by name, while the volume goes straight to the audio library.
 */
#include "audio/DynamicSound.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "audio/SoundSystem.h"
#include "engine/BlockNew.h"
#include "engine/Color.h"
#include "engine/MathFunctions.h"
#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "engine/PrimitiveTypes.h"
#include "graphics/Graphics.h"
#include "objects/ComponentOwner.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

TENVIK_DEFINE_META(Tenvik::DynamicSound, "Tenvik::DynamicSound")

namespace Tenvik {

namespace {

constexpr float kMarkerRadius = 20;
constexpr float kDegreesToRadians = 3.14159265f / 180.0f;

// Turns v counter-clockwise in a y-up frame: {512, 0} by 90 degrees becomes about {0, 512}.
Vec2 Rotated(const Vec2& v, float degrees) {
  const float a = degrees * kDegreesToRadians;
  return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

}  // namespace

DynamicSound::DynamicSound() : Component("DynamicSound") {}

DynamicSound::DynamicSound(const DynamicSound& other)
    : Component(other),
      m_Lvolume(other.m_Lvolume),
      m_Rvolume(other.m_Rvolume),
      m_radius(other.m_radius),
      m_angle(other.m_angle),
      m_soundName(other.m_soundName),
      m_dynamicGroup(other.m_dynamicGroup),
      m_currentSoundName(other.m_soundName),
      m_askedFor(other.m_askedFor) {}

Component* DynamicSound::Clone() { return BlockNew<DynamicSound>(*this); }

void DynamicSound::Update(float /*dt*/) {
  if (!ResolveLinks()) return;
  DrawZone();
  FollowSoundName();
  if (m_dynamicGroup.IsNull() || !g_soundSystem) return;
  const float v = VolumeAtPlayer();
  // Squaring keeps 0 and 1 in place but lowers what lies between: 0.5 becomes 0.25.
  g_soundSystem->GetLibrary().SetGroupVolume(m_dynamicGroup, v * v);
}

// Without the player, the transforms or the sound's group there is nothing to do this frame.
bool DynamicSound::ResolveLinks() {
  if (!m_transform && m_owner) m_transform = m_owner->GetComponent<Transform>("Transform");
  if (!m_playerTransform && g_factory)
    if (GameObject* player = g_factory->FindObject("player", ""))
      m_playerTransform = player->GetComponent<Transform>("Transform");
  // m_askedFor stops a name that has no group from being requested again every frame; only a
  // different name gets another try.
  if (m_dynamicGroup.IsNull() && !m_soundName.empty() && m_askedFor != m_soundName &&
      g_soundManager) {
    m_askedFor = m_soundName;
    m_dynamicGroup = g_soundManager->GetDynamicGroup(m_soundName);
  }
  return m_transform && m_playerTransform && !m_dynamicGroup.IsNull();
}

// A new name silences the old sound at once; the new one is driven from here on.
void DynamicSound::FollowSoundName() {
  // A default-constructed component starts with an empty m_currentSoundName, so its first pass
  // also goes through here: the group just found is muted and fetched again, and Update sets its
  // volume in the same frame.
  if (m_currentSoundName == m_soundName) return;
  // Must come before the handle is cleared, or the old sound would go on at its last volume with
  // nothing left to drive it.
  if (g_soundSystem) g_soundSystem->GetLibrary().SetGroupVolume(m_dynamicGroup, 0);
  m_dynamicGroup = {};
  m_currentSoundName = m_soundName;
  // Recorded even when the lookup below finds nothing, so ResolveLinks does not repeat the request
  // next frame.
  m_askedFor = m_soundName;
  if (g_soundManager && !m_soundName.empty())
    m_dynamicGroup = g_soundManager->GetDynamicGroup(m_soundName);
}

void DynamicSound::DrawZone() {
  if (!g_graphics) return;
  const Vec2& at = m_transform->pos;
  g_graphics->DrawCircle(at, m_radius, Color(0.5f, 0.5f, 0.5f, 1));
  g_graphics->DrawCircle(at + Rotated({-m_radius, 0}, m_angle), kMarkerRadius,
                         Color(m_Lvolume, 0, 0, 1));
  g_graphics->DrawCircle(at + Rotated({m_radius, 0}, m_angle), kMarkerRadius,
                         Color(m_Rvolume, 0, 0, 1));
}

// Along the emitter's turned x axis only: the player's height in that frame does not matter.
float DynamicSound::VolumeAtPlayer() const {
  const float left = Clamp(m_Lvolume, 0.0f, 1.0f);
  const float right = Clamp(m_Rvolume, 0.0f, 1.0f);
  // Turning by -m_angle undoes the emitter's rotation, so offset.x runs from the left marker at
  // -m_radius to the right one at m_radius.
  const Vec2 offset = Rotated(m_playerTransform->pos - m_transform->pos, -m_angle);
  // With volumes 0 and 1 and radius 512, a player at the centre gets 0.5. The outer clamp holds
  // the end values for a player beyond either marker.
  return Clamp(LineValueAt(-m_radius, left, m_radius, right, offset.x), 0.0f, 1.0f);
}

void RegisterDynamicSoundMembers() {
  MetaType* meta = MetaTypeOf<DynamicSound>();
  TENVIK_MEMBER(meta, DynamicSound, m_Lvolume);
  TENVIK_MEMBER(meta, DynamicSound, m_Rvolume);
  TENVIK_MEMBER(meta, DynamicSound, m_radius);
  TENVIK_MEMBER(meta, DynamicSound, m_angle);
  TENVIK_MEMBER(meta, DynamicSound, m_soundName);
  SetCreator<DynamicSound>(meta, true);
}

}  // namespace Tenvik
