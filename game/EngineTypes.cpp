/*
 * Fills the reflection tables of the engine's types by calling one registration function for each.
 * The math value types go first, then objects and graphics, physics, the scene, audio and the user
 * interface. The real work lies in those functions, so a new reflected engine type takes part only
 * once its function is called here.
 */
#include "game/EngineTypes.h"

#include "audio/BackgroundMusic.h"
#include "audio/DynamicSound.h"
#include "audio/PlaySoundWhenVisible.h"
#include "audio/Sound.h"
#include "engine/AABB.h"
#include "engine/Color.h"
#include "engine/MinMax.h"
#include "engine/Vec2.h"
#include "flow/Scene.h"
#include "graphics/ParticleSystem.h"
#include "graphics/Sprite.h"
#include "graphics/Text.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/Buoyancy.h"
#include "physics/CollisionQueries.h"
#include "physics/FluidParticleSettings.h"
#include "physics/PhysicsBody.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/HorizontalList.h"
#include "ui/Slider.h"
#include "world/TileMap.h"

namespace Tenvik {

void RegisterEngineTypes() {
  static bool registered = false;
  if (registered) return;
  // Set before the calls, so a call made from inside one of them would return at once. The test
  // and the set are separate steps, so callers must stay on one thread.
  registered = true;
  RegisterVec2Members();
  RegisterColorMembers();
  RegisterAABBMembers();
  RegisterMinMaxMembers();
  RegisterGameObjectMembers();
  RegisterTransformMembers();
  RegisterSpriteMembers();
  RegisterParticleSystemMembers();
  RegisterTextMembers();
  RegisterTileMapMembers();
  PhysicsBody::RegisterMembers();
  Buoyancy::RegisterMembers();
  CollisionQueries::RegisterMembers();
  FluidParticleSettings::RegisterMembers();
  RegisterSceneMembers();
  RegisterSoundMembers();
  RegisterDynamicSoundMembers();
  RegisterBackgroundMusicMembers();
  RegisterPlaySoundWhenVisibleMembers();
  RegisterButtonMembers();
  RegisterCheckBoxMembers();
  RegisterSliderMembers();
  RegisterHorizontalListMembers();
}

}  // namespace Tenvik
