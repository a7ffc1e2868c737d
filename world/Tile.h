#pragma once
#include "objects/Component.h"

namespace Tenvik {

// Marks a game object as one cell of a tile map. It does nothing itself; the map writes it and
// other components read it.
class Tile : public Component {
 public:
  static constexpr int kOpen = 1;  // the only type that makes a tile object

  Tile() : Component("Tile") {}
  Tile(const Tile&) = default;
  Tile& operator=(const Tile&) = default;

  Component* Clone() override;

  int index = 0;  // frame of the tile sheet
  int type = 0;
};

void RegisterTileMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::Tile)
