/*
 * Ties a sound's loudness to whether its object is near the screen. The first update that finds a
 * player with a Sound starts the sound through it, remembers the volume it began with and drops it
 * to zero. Each later update reads the channel's volume back and moves it one step towards that
 * level or towards silence. The channel is shared between the updates and Destroy, which stops it.
 */
#include "audio/PlaySoundWhenVisible.h"

#include <algorithm>

#include "audio/Sound.h"
#include "engine/BlockNew.h"
#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "engine/PrimitiveTypes.h"
#include "graphics/Graphics.h"
#include "objects/ComponentOwner.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

TENVIK_DEFINE_META(Tenvik::PlaySoundWhenVisible, "Tenvik::PlaySoundWhenVisible")

namespace Tenvik {

namespace {

// The camera is the graphics system's for the whole run; the first test of the run only
// fetches it and counts as in view.
bool g_viewCameraFetched = false;

}  // namespace

// The transform, channel and fade state are left at their defaults, so a copy starts a sound of
// its own. Were the channel copied too, destroying one component would silence the other.
PlaySoundWhenVisible::PlaySoundWhenVisible(const PlaySoundWhenVisible& other)
    : Component(other), m_name(other.m_name), m_enabled(other.m_enabled) {}

Component* PlaySoundWhenVisible::Clone() { return BlockNew<PlaySoundWhenVisible>(*this); }

bool PlaySoundWhenVisible::Initialize() {
  if (m_owner) m_transform = m_owner->GetComponent<Transform>("Transform");
  return true;
}

void PlaySoundWhenVisible::Update(float /*dt*/) {
  // Tried again each frame until a player with a Sound is found. If Play then gives the null
  // channel there is no second try, because m_firstUpdate is already false.
  if (m_firstUpdate) StartThroughPlayer();
  if (m_channel.IsNull()) return;
  if (!m_enabled || IsOutsideView()) FadeOut();
  else FadeIn();
}

// Without a player carrying a Sound the sound waits for one.
void PlaySoundWhenVisible::StartThroughPlayer() {
  GameObject* player = g_factory ? g_factory->FindObject("player", "") : nullptr;
  auto* sound = player ? player->GetComponent<Sound>("Sound") : nullptr;
  if (!sound) return;
  m_firstUpdate = false;
  m_channel = sound->Play(m_name);
  // The level Play gave the channel is the ceiling for FadeIn, so it has to be read before the
  // volume is set to zero.
  m_fullVolume = m_channel.GetVolume();
  m_channel.SetVolume(0);
  m_volume = 0;
}

void PlaySoundWhenVisible::FadeOut() {
  // The channel is asked each frame rather than trusting m_volume, which holds the level before
  // the last step.
  m_volume = m_channel.GetVolume();
  if (m_volume <= 0) return;
  const float next = m_volume - kFadeStep;
  // A last partial step would go below zero: from 0.005 the next value is -0.005, so the channel
  // gets exactly 0.
  if (next < 0) {
    m_volume = 0;
    m_channel.SetVolume(0);
  } else {
    m_channel.SetVolume(next);
  }
}

void PlaySoundWhenVisible::FadeIn() {
  m_volume = m_channel.GetVolume();
  if (m_volume >= m_fullVolume) return;
  // The minimum keeps the last step from overshooting: with a full volume of 1, 0.995 goes to 1
  // and not to 1.005.
  m_channel.SetVolume(std::min(m_volume + kFadeStep, m_fullVolume));
}

// Strictly inside the screen's box grown by the margin is in view; on its edge is outside.
bool PlaySoundWhenVisible::IsOutsideView() const {
  // The flag is shared by all these components, so one test in the whole run takes this path.
  // While there is no graphics system the flag stays false and the object counts as in view.
  if (!g_viewCameraFetched) {
    g_viewCameraFetched = g_graphics != nullptr;
    return false;
  }
  if (!m_transform || !g_graphics) return false;
  const Camera& camera = g_graphics->m_camera;
  const DisplayMode& screen = g_graphics->GetCurrentMode();
  const float zoom = camera.GetZoom();
  // Screen pixels become world units through the zoom, while the margin is not scaled. A screen
  // 800 wide at zoom 2 gives 400 / 2 + 256 = 456, so an offset of 455 is in view and 456 is not.
  const float halfWidth = (screen.width * 0.5f) / zoom + kViewMargin;
  const float halfHeight = (screen.height * 0.5f) / zoom + kViewMargin;
  const Vec2 offset = m_transform->pos - camera.GetPosition();
  return !(offset.x > -halfWidth && offset.x < halfWidth && offset.y > -halfHeight &&
           offset.y < halfHeight);
}

void PlaySoundWhenVisible::Destroy() {
  // The base class is told once, but the channel is still stopped if the component was already
  // marked destroyed. Clearing the channel afterwards makes a repeated call harmless.
  if (!IsDestroyed()) Component::Destroy();
  if (m_channel.IsNull()) return;
  m_channel.Stop();
  m_channel = {};
}

void RegisterPlaySoundWhenVisibleMembers() {
  MetaType* meta = MetaTypeOf<PlaySoundWhenVisible>();
  TENVIK_MEMBER(meta, PlaySoundWhenVisible, m_name);
  TENVIK_MEMBER(meta, PlaySoundWhenVisible, m_enabled);
  SetCreator<PlaySoundWhenVisible>(meta, true);
}

}  // namespace Tenvik
