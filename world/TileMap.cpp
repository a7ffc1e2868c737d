/*
 * Builds the grid of tile objects from a map file and answers which object stands at a cell or
 * position. Initialize prepares the sheet sprite and then calls Load, which decodes each record
 * and passes it to SetTile. SetTile clears the cell and, for an open type, has CreateTileObject
 * make an object, place it and give it a clone of the sheet sprite. During a load the objects are
 * cloned from one template, which is released at the end.
 */
#include "world/TileMap.h"

#include <cmath>
#include <fstream>
#include <string_view>

#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "engine/FatalError.h"
#include "engine/Log.h"
#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "engine/PrimitiveTypes.h"
#include "graphics/Sprite.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "objects/XmlLoader.h"
#include "platform/FileSystem.h"
#include "world/MapFile.h"
#include "world/Tile.h"

TENVIK_DEFINE_META(Tenvik::TileMap, "Tenvik::TileMap")

namespace Tenvik {

namespace {

const char* const kTileArchetype = "tile_open.xml";

// The cell number holding a coordinate, or -1 outside 0 .. count - 1.
long long CellNumber(float coordinate, unsigned int count) {
  const float cell = std::trunc(coordinate / TileMap::kTileSize);
  // Written as a negated comparison so that NaN is rejected too. Truncation turns -10 into -0,
  // which passes as cell 0, while -64 gives -1 and is outside.
  if (!(cell >= 0.0f) || cell >= static_cast<float>(count)) return -1;
  return static_cast<long long>(cell);
}

}  // namespace

TileMap::TileMap() : Component("TileMap") {}

// The grid is not copied, since its tile objects were made for the other map; the copy has no
// cells until it loads.
TileMap::TileMap(const TileMap& other)
    : Component(other), m_name(other.m_name), m_tileSheet(other.m_tileSheet) {
  if (other.m_sheetSprite)
    m_sheetSprite = static_cast<Sprite*>(other.m_sheetSprite->Clone());
}

TileMap& TileMap::operator=(const TileMap& other) {
  // Self-assignment must stop here, or FreeSheetSprite would destroy the very sprite that is
  // cloned afterwards.
  if (this == &other) return *this;
  Component::operator=(other);
  m_name = other.m_name;
  m_tileSheet = other.m_tileSheet;
  FreeSheetSprite();
  if (other.m_sheetSprite)
    m_sheetSprite = static_cast<Sprite*>(other.m_sheetSprite->Clone());
  // Only the pointers are dropped; the tile objects themselves are not destroyed here.
  m_rows = m_columns = 0;
  m_cells.clear();
  return *this;
}

TileMap::~TileMap() { FreeSheetSprite(); }

void TileMap::FreeSheetSprite() {
  if (!m_sheetSprite) return;
  m_sheetSprite->Destroy();
  DeleteComponent(m_sheetSprite);
  // Reset because the assignment operator may leave the map without a sprite, and the destructor
  // calls this again.
  m_sheetSprite = nullptr;
}

Component* TileMap::Clone() { return BlockNew<TileMap>(*this); }

bool TileMap::Initialize() {
  // The sprite has to be ready before Load, which clones it for the tiles. A map that fails to
  // load does not make initialisation fail.
  LoadSheetSprite();
  if (g_engine) Load(g_engine->GetResourceDirectory("Maps").fullPath + m_name + ".map");
  return true;
}

// Scenes name the sheet from the folder that holds the Resources tree, which is the working
// folder only when the game was started from there.
std::string TileMap::SheetFile() const {
  constexpr std::string_view kMapsInContent = "Resources\\Maps\\";
  const bool relative = !m_tileSheet.empty() && m_tileSheet[0] != '/' && m_tileSheet[0] != '\\';
  if (g_engine && relative) {
    const std::string& maps = g_engine->GetResourceDirectory("Maps").fullPath;
    if (maps.ends_with(kMapsInContent)) {
      // With maps in "C:\Game\Resources\Maps\", the sheet "Resources\ground.xml" becomes
      // "C:\Game\Resources\ground.xml". If no such file exists, the path is used as written.
      const std::string inContent = maps.substr(0, maps.size() - kMapsInContent.size()) + m_tileSheet;
      if (Platform::IsRegularFile(inContent)) return inContent;
    }
  }
  return m_tileSheet;
}

void TileMap::LoadSheetSprite() {
  // The sprite is created even when no sheet can be read, so tiles still get a clone of it, just
  // without the sheet's data.
  if (!m_sheetSprite) m_sheetSprite = BlockNew<Sprite>();
  if (!m_sheetSprite || m_tileSheet.empty()) return;
  const std::string file = SheetFile();
  if (!Platform::IsRegularFile(file)) return;
  std::string error;
  if (!LoadObject({MetaTypeOf<Sprite>(), m_sheetSprite}, file, &error))
    LogWarning("The tile sheet " + file + " could not be read: " + error);
}

GameObject* TileMap::GetCell(unsigned int row, unsigned int column) const {
  if (row >= m_rows || column >= m_columns) return nullptr;
  // Row-major index: in a map 10 columns wide, row 2, column 3 is element 23.
  return m_cells[static_cast<size_t>(row) * m_columns + column];
}

GameObject* TileMap::GetTileAt(const Vec2& position) const {
  // y selects the row and x the column.
  const long long row = CellNumber(position.y, m_rows);
  const long long column = CellNumber(position.x, m_columns);
  if (row < 0 || column < 0) return nullptr;
  return GetCell(static_cast<unsigned int>(row), static_cast<unsigned int>(column));
}

bool TileMap::Load(const std::string& path) {
  std::ifstream file(Platform::NativePath(path), std::ios::binary);
  if (!file) return false;

  unsigned char header[MapFile::kHeaderSize];
  file.read(reinterpret_cast<char*>(header), sizeof(header));
  MapFile::Header size;
  // Checked before any member changes, so a refused file leaves the current grid as it was.
  if (file.gcount() != static_cast<std::streamsize>(sizeof(header)) ||
      !MapFile::DecodeHeader(header, size) || !MapFile::IsSupportedSize(size)) {
    FatalError(path + " is not a TileMap file.");
    return false;
  }

  m_rows = size.rows;
  m_columns = size.columns;
  // Every cell starts out null, which is what a short file relies on. Pointers from an earlier
  // grid are forgotten, not destroyed.
  m_cells.assign(static_cast<size_t>(m_rows) * m_columns, nullptr);
  m_archetypeFailed = false;
  // Switches NewTileObject to the shared template. Every way out of the loop must call
  // ReleaseLoadArchetype to switch it back and free the template.
  m_loading = true;
  unsigned char record[MapFile::kRecordSize];
  for (unsigned int row = 0; row < m_rows; ++row) {
    for (unsigned int column = 0; column < m_columns; ++column) {
      // The cells past the end of a short file stay empty.
      if (!file.read(reinterpret_cast<char*>(record), sizeof(record))) {
        ReleaseLoadArchetype();
        return true;
      }
      const MapCell cell = MapFile::DecodeRecord(record);
      SetTile(row, column, cell.type, cell.index);
    }
  }
  ReleaseLoadArchetype();
  return true;
}

void TileMap::ReleaseLoadArchetype() {
  m_loading = false;
  if (m_loadArchetype) DeleteTemplate(m_loadArchetype);
  m_loadArchetype = nullptr;
}

GameObject* TileMap::NewTileObject() {
  const std::string path = g_engine->GetResourceDirectory("Tiles").fullPath + kTileArchetype;
  if (!m_loading) return g_factory->CreateObject(path);
  // Within a load the archetype file is read once; each tile is a copy of what it made.
  if (!m_loadArchetype) m_loadArchetype = g_factory->CreateTemplate(path);
  return m_loadArchetype ? m_loadArchetype->Clone() : nullptr;
}

GameObject* TileMap::SetTile(unsigned int row, unsigned int column, int type, int index) {
  if (row >= m_rows || column >= m_columns) return nullptr;
  // A reference into the grid, so the assignments below change the stored cell.
  GameObject*& cell = m_cells[static_cast<size_t>(row) * m_columns + column];
  if (cell) {
    // The old object goes first, even when the new type leaves the cell empty.
    if (g_factory) g_factory->DestroyObject(cell);
    cell = nullptr;
  }
  if (type != Tile::kOpen) return nullptr;
  cell = CreateTileObject(row, column, index);
  return cell;
}

GameObject* TileMap::CreateTileObject(unsigned int row, unsigned int column, int index) {
  if (!g_factory || !g_engine || m_archetypeFailed) return nullptr;
  GameObject* object = NewTileObject();
  if (!object) {
    // Stays set until the next Load, so further open cells are left empty without trying the
    // archetype again.
    m_archetypeFailed = true;
    return nullptr;
  }
  if (auto* transform = object->GetComponent<Transform>("Transform")) {
    // The half tile moves from the cell's corner to its centre: row 1, column 2 gives (160, 96).
    transform->pos = Vec2(static_cast<float>(column) * kTileSize + kTileSize / 2,
                          static_cast<float>(row) * kTileSize + kTileSize / 2);
  }
  if (auto* tile = object->GetComponent<Tile>("Tile")) {
    tile->type = Tile::kOpen;
    tile->index = index;
  }
  // An archetype with a sprite of its own keeps it.
  if (m_sheetSprite && !object->GetComponent("Sprite")) {
    if (auto* sprite = static_cast<Sprite*>(m_sheetSprite->Clone())) {
      // The clone belongs to this tile alone, so setting its frame does not affect the prototype
      // or other tiles.
      sprite->SetCurrentFrame(index);
      object->AddComponent(sprite);
    }
  }
  // Comes last, so the components initialise with position, tile data and sprite already in place.
  object->Initialize();
  return object;
}

void RegisterTileMapMembers() {
  // Registers Tile as well, so a caller needs only this one call for both types.
  RegisterTileMembers();
  MetaType* meta = MetaTypeOf<TileMap>();
  TENVIK_MEMBER(meta, TileMap, m_name);
  TENVIK_MEMBER(meta, TileMap, m_tileSheet);
  SetCreator<TileMap>(meta, true);
}

}  // namespace Tenvik
