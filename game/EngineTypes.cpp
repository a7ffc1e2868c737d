#include "game/EngineTypes.h"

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
#include "world/TileMap.h"

namespace Tenvik {

void RegisterEngineTypes() {
  static bool registered = false;
  if (registered) return;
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
  RegisterSceneMembers();
}

}  // namespace Tenvik
