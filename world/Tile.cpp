/*
 * Clones a tile through its copy constructor and registers index and type, with a creator, in the
 * reflection data of the type.
 */
#include "world/Tile.h"

#include "engine/BlockNew.h"
#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "engine/PrimitiveTypes.h"

TENVIK_DEFINE_META(Tenvik::Tile, "Tenvik::Tile")

namespace Tenvik {

Component* Tile::Clone() { return BlockNew<Tile>(*this); }

void RegisterTileMembers() {
  MetaType* meta = MetaTypeOf<Tile>();
  TENVIK_MEMBER(meta, Tile, index);
  TENVIK_MEMBER(meta, Tile, type);
  SetCreator<Tile>(meta, true);
}

}  // namespace Tenvik
