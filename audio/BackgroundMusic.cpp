/*
 * Sends one play request for the named music at kMusicVolume when the component initialises, and
 * nothing afterwards.
 */
#include "audio/BackgroundMusic.h"

#include "audio/PlaySoundMsg.h"
#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "engine/PrimitiveTypes.h"

TENVIK_DEFINE_META(Tenvik::BackgroundMusic, "Tenvik::BackgroundMusic")

namespace Tenvik {

Component* BackgroundMusic::Clone() { return BlockNew<BackgroundMusic>(*this); }

bool BackgroundMusic::Initialize() {
  // Having no name or no engine counts as success: the component initialises silently.
  if (m_musicName.empty() || !g_engine) return true;
  PlaySoundMsg request(m_musicName, kMusicVolume);
  g_engine->SendSystemMessage(request);
  return true;
}

void RegisterBackgroundMusicMembers() {
  MetaType* meta = MetaTypeOf<BackgroundMusic>();
  // Registered by member name, so renaming the field also changes its reflected name.
  TENVIK_MEMBER(meta, BackgroundMusic, m_musicName);
  SetCreator<BackgroundMusic>(meta, true);
}

}  // namespace Tenvik
