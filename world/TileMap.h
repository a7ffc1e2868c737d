#pragma once
#include <string>
#include <vector>

#include "engine/Vec2.h"
#include "objects/Component.h"

namespace Tenvik {

class GameObject;
class Sprite;

// A level's solid ground on a grid of 64 x 64 cells, read from a ".map" file when the component
// is initialised. Every open cell becomes a game object made from the tile archetype, showing
// its own frame of a shared tile-sheet sprite. Cell (row r, column c) is centred at
// (c * 64 + 32, r * 64 + 32): columns run along x, rows along y, row 0 at the bottom.
// The tile objects belong to the Factory; the map only points at them.
class TileMap : public Component {
 public:
  static constexpr int kTileSize = 64;

  TileMap();
  // A copy with its own clone of the sheet sprite and an empty grid.
  TileMap(const TileMap& other);
  // Takes the other's members and a clone of its sheet sprite; the grid becomes empty.
  TileMap& operator=(const TileMap& other);
  ~TileMap() override;

  Component* Clone() override;
  // Reads the sheet sprite from m_tileSheet, then the map "Maps" + m_name + ".map".
  bool Initialize() override;

  unsigned int GetRows() const { return m_rows; }
  unsigned int GetColumns() const { return m_columns; }
  // The map's extent in world units.
  int GetHeight() const { return static_cast<int>(m_rows) * kTileSize; }
  int GetWidth() const { return static_cast<int>(m_columns) * kTileSize; }

  // The tile object of the cell holding the position (cell numbers truncated toward zero);
  // null for an empty cell or outside the map.
  GameObject* GetTileAt(const Vec2& position) const;
  GameObject* GetCell(unsigned int row, unsigned int column) const;

  // False when the file cannot be opened (no message) or is not a map file (reported). A file
  // that ends early leaves the cells it does not reach empty.
  bool Load(const std::string& path);
  // Replaces the cell's tile: type 1 creates a tile object showing sheet frame index, anything
  // else leaves the cell empty. Returns the new tile object, if any.
  GameObject* SetTile(unsigned int row, unsigned int column, int type, int index);

  Sprite* GetSheetSprite() const { return m_sheetSprite; }

  std::string m_name = "default";
  std::string m_tileSheet;  // path of the XML file describing the tile-sheet sprite

 private:
  std::string SheetFile() const;
  void LoadSheetSprite();
  void FreeSheetSprite();
  GameObject* CreateTileObject(unsigned int row, unsigned int column, int index);
  // A tile object made from the archetype file: read once per load, every time otherwise.
  GameObject* NewTileObject();
  void ReleaseLoadArchetype();

  unsigned int m_rows = 0;
  unsigned int m_columns = 0;
  std::vector<GameObject*> m_cells;  // row by row
  Sprite* m_sheetSprite = nullptr;   // the prototype every tile's sprite is cloned from
  bool m_archetypeFailed = false;    // within one Load, report a missing archetype once
  bool m_loading = false;
  GameObject* m_loadArchetype = nullptr;  // the archetype as read for the load in progress
};

void RegisterTileMapMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::TileMap)
