/*
 * Tests how a TileMap turns an encoded map file into tile objects, how cells are found and
 * replaced, and what happens with missing, broken or cut-off files. Map encodes the cells and
 * WriteMap stores them; a test then hands the path to Load, or sets m_name and calls Initialize.
 * The tiles end up in the factory's "tiles" group, where TileObjects counts them, while the
 * message box recorder tells a silent failure from a reported one.
 */
#include "world/TileMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "graphics/Sprite.h"
#include "objects/ComponentOwner.h"
#include "objects/Factory.h"
#include "objects/Transform.h"
#include "physics/PhysicsBody.h"
#include "tests/support/TestEnvironment.h"
#include "world/MapFile.h"
#include "world/Tile.h"

namespace Tenvik {
namespace {

// The group name must match the group the fixture creates, as the tile counts read that group.
// There is no Sprite here: a tile gets one only when its map has a sheet.
const char* const kTileArchetype = R"(<GameObject>
  <string name="name">tile</string>
  <string name="objectGroupName">tiles</string>
  <Components><Transform/><Tile/></Components>
</GameObject>
)";

const char* const kTileSheet = R"(<Sprite>
  <string name="renderTarget">tiles</string>
  <string name="texture">tiles_rock</string>
  <Vec2 name="frameSize"><float name="x">64</float><float name="y">64</float></Vec2>
</Sprite>
)";

std::string Map(std::uint32_t rows, std::uint32_t columns, const std::vector<MapCell>& cells) {
  return MapFile::Encode(rows, columns, cells);
}

// The 2 x 3 map: (1, 5), (0, 0), (1, 7) in row 0 and (2, 0), (1, 0), (0, 9) in row 1.
std::string ExampleMap() { return Map(2, 3, {{1, 5}, {0, 0}, {1, 7}, {2, 0}, {1, 0}, {0, 9}}); }

// An engine whose "Maps" and "Tiles" directories are a temporary folder, a Factory with the
// "tiles" group, and a tile map on no owner.
class TileMapTest : public ::testing::Test {
 protected:
  TileMapTest() {
    factory = new Factory();
    engine.AddSystem(factory);
    factory->CreateObjectGroup("tiles");
    dir.Write("Tiles/tile_open.xml", kTileArchetype);
    sheetPath = dir.Write("Tiles/sheet.xml", kTileSheet);
    engine.AddResourceDirectory("Maps", dir.Path() + "/Maps/");
    engine.AddResourceDirectory("Tiles", dir.Path() + "/Tiles/");
  }

  std::string WriteMap(const std::string& name, const std::string& bytes) {
    return dir.Write("Maps/" + name + ".map", bytes);
  }

  static Vec2 PositionOf(GameObject* tile) { return tile->GetComponent<Transform>("Transform")->pos; }
  static Tile* TileOf(GameObject* tile) { return tile->GetComponent<Tile>("Tile"); }
  static Sprite* SpriteOf(GameObject* tile) { return tile->GetComponent<Sprite>("Sprite"); }

  // Counts by group, so tiles of other TileMap objects in a test are included, not just those of
  // map.
  std::size_t TileObjects() { return factory->GetObjectGroup("tiles").size(); }

  // Destruction runs in reverse order of declaration: map goes while the engine still exists, and
  // the temporary directory goes last.
  Testing::TempDir dir;
  Testing::MessageBoxRecorder boxes;
  Engine engine;
  Factory* factory;
  std::string sheetPath;
  TileMap map;
};

TEST_F(TileMapTest, InitializeBuildsOneTileObjectPerOpenCell) {
  WriteMap("level", ExampleMap());
  map.m_name = "level";
  map.m_tileSheet = sheetPath;
  ASSERT_TRUE(map.Initialize());

  EXPECT_EQ(map.GetRows(), 2u);
  EXPECT_EQ(map.GetColumns(), 3u);
  EXPECT_EQ(map.GetWidth(), 192);
  EXPECT_EQ(map.GetHeight(), 128);
  EXPECT_EQ(TileObjects(), 3u);

  struct Expected {
    unsigned int row, column;
    Vec2 position;
    int frame;
  };
  // A tile sits at the centre of its cell: row 0, column 2 gives x = 2 * 64 + 32 = 160 and y = 32.
  for (const Expected& e : {Expected{0, 0, {32, 32}, 5}, Expected{0, 2, {160, 32}, 7},
                            Expected{1, 1, {96, 96}, 0}}) {
    GameObject* tile = map.GetCell(e.row, e.column);
    ASSERT_NE(tile, nullptr) << e.row << "," << e.column;
    EXPECT_EQ(PositionOf(tile), e.position);
    EXPECT_EQ(TileOf(tile)->type, 1);
    EXPECT_EQ(TileOf(tile)->index, e.frame);
    ASSERT_NE(SpriteOf(tile), nullptr);
    EXPECT_EQ(SpriteOf(tile)->GetCurrentFrame(), e.frame);
    EXPECT_EQ(SpriteOf(tile)->GetTexture(), "tiles_rock");  // a clone of the sheet
    EXPECT_NE(SpriteOf(tile), map.GetSheetSprite());
    EXPECT_TRUE(tile->IsInitialized());
  }
  for (auto [row, column] : {std::pair{0u, 1u}, {1u, 0u}, {1u, 2u}})
    EXPECT_EQ(map.GetCell(row, column), nullptr) << row << "," << column;
  EXPECT_TRUE(boxes.Boxes().empty());
}

struct TileAtCase {
  Vec2 position;
  int row, column;  // -1: no tile
};

void PrintTo(const TileAtCase& c, std::ostream* os) {
  *os << "(" << c.position.x << ", " << c.position.y << ")";
}

class TileAt : public TileMapTest, public ::testing::WithParamInterface<TileAtCase> {};

// Dividing by 64 and dropping the fraction gives the cell: (100, 70) becomes 1.56 and 1.09, so
// column 1, row 1. Truncation also takes in a strip just under one tile wide to the left of and
// below the map: -10 / 64 = -0.16 becomes 0, while -70 / 64 = -1.09 becomes -1 and is outside.
TEST_P(TileAt, FindsTheCellByTruncatingTowardZero) {
  // A full 2 x 3 map, so that every cell inside has a tile.
  ASSERT_TRUE(map.Load(WriteMap("full", Map(2, 3, std::vector<MapCell>(6, MapCell{1, 0})))));
  const TileAtCase& c = GetParam();
  GameObject* expected = c.row < 0 ? nullptr : map.GetCell(c.row, c.column);
  EXPECT_EQ(map.GetTileAt(c.position), expected);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// 192 and 128 are the first coordinates past the 3 columns and 2 rows. 1e30 and NaN do not fit an
// integer, and C++ leaves that conversion undefined, so they have to be turned away before it.
INSTANTIATE_TEST_SUITE_P(
    EdgesAndOutside, TileAt,
    ::testing::Values(TileAtCase{{100, 70}, 1, 1}, TileAtCase{{-10, 5}, 0, 0},
                      TileAtCase{{5, -63.9f}, 0, 0}, TileAtCase{{-70, 5}, -1, -1},
                      TileAtCase{{0, 0}, 0, 0}, TileAtCase{{191.9f, 127.9f}, 1, 2},
                      TileAtCase{{192, 10}, -1, -1}, TileAtCase{{10, 128}, -1, -1},
                      TileAtCase{{1e30f, 10}, -1, -1}, TileAtCase{{-1e30f, 10}, -1, -1},
                      TileAtCase{{kNaN, 10}, -1, -1}));

TEST_F(TileMapTest, OnlyTypeOneMakesATile) {
  ASSERT_TRUE(map.Load(WriteMap("types", Map(1, 5, {{0, 1}, {2, 1}, {-1, 1}, {1000, 1}, {1, -3}}))));
  EXPECT_EQ(TileObjects(), 1u);
  ASSERT_NE(map.GetCell(0, 4), nullptr);
  EXPECT_EQ(TileOf(map.GetCell(0, 4))->index, -3);
}

TEST_F(TileMapTest, AnEmptyMapMakesNothing) {
  for (auto [rows, columns] : {std::pair{0u, 0u}, {0u, 7u}, {7u, 0u}}) {
    TileMap empty;
    EXPECT_TRUE(empty.Load(WriteMap("empty", Map(rows, columns, {}))));
    EXPECT_EQ(empty.GetRows(), rows);
    EXPECT_EQ(empty.GetColumns(), columns);
    EXPECT_EQ(empty.GetTileAt(Vec2(10, 10)), nullptr);
  }
  EXPECT_EQ(TileObjects(), 0u);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// Load returns false for a file that is not there, but Initialize still succeeds, so a missing map
// file does not stop a level.
TEST_F(TileMapTest, AMissingFileLeavesTheMapEmptyWithoutAMessage) {
  EXPECT_FALSE(map.Load(dir.Path() + "/Maps/none.map"));
  map.m_name = "none";
  EXPECT_TRUE(map.Initialize());
  EXPECT_EQ(map.GetRows(), 0u);
  EXPECT_EQ(map.GetColumns(), 0u);
  EXPECT_TRUE(boxes.Boxes().empty());
}

struct BrokenHeader {
  const char* what;
  std::string bytes;
};

void PrintTo(const BrokenHeader& c, std::ostream* os) { *os << c.what; }

// Builds a bare 12-byte header: the 4-byte magic cut from an encoded empty map, then rows and
// columns, each low byte first. For example 1 << 13 = 0x2000 becomes 00 20 00 00. No cells follow,
// so huge sizes can be tested with a tiny file.
std::string Uint32s(std::uint32_t a, std::uint32_t b) {
  std::string header = Map(0, 0, {});
  std::string out = header.substr(0, 4);
  for (std::uint32_t v : {a, b})
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xFF);
  return out;
}

class NotAMapFile : public TileMapTest, public ::testing::WithParamInterface<BrokenHeader> {};

TEST_P(NotAMapFile, IsReportedOnceAndLeavesTheMapEmpty) {
  const std::string path = WriteMap("broken", GetParam().bytes);
  EXPECT_FALSE(map.Load(path));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].caption, "Fatal Error");
  EXPECT_EQ(boxes.Boxes()[0].text, path + " is not a TileMap file.");
  EXPECT_EQ(map.GetRows(), 0u);
  EXPECT_EQ(map.GetColumns(), 0u);
  EXPECT_EQ(TileObjects(), 0u);
  EXPECT_FALSE(engine.IsRunning());  // the report asks the game to quit
}

// 2^13 * 2^12 = 2^25 is twice the cell count accepted in the next test, and 2^25 columns of 64
// units are 2^31, one more than a signed 32-bit integer holds. 2^16 * 2^16 = 2^32 becomes 0 in 32
// bits, so a check on a 32-bit product would let it pass. The explicit length 4 keeps the zero
// byte in "map\0"; nine bytes end one byte into the columns.
INSTANTIATE_TEST_SUITE_P(
    Headers, NotAMapFile,
    ::testing::Values(
        BrokenHeader{"magic MAPS", "MAPS" + Uint32s(1, 1).substr(4) + std::string(8, '\0')},
        BrokenHeader{"magic map0", std::string("map\0", 4) + Uint32s(1, 1).substr(4)},
        BrokenHeader{"empty file", ""},
        BrokenHeader{"short header", Uint32s(1, 1).substr(0, 9)},
        BrokenHeader{"rows and columns 0xFFFFFFFF", Uint32s(0xFFFFFFFFu, 0xFFFFFFFFu)},
        BrokenHeader{"2^25 cells", Uint32s(1u << 13, 1u << 12)},
        BrokenHeader{"a row wider than 2^31 / 64 units", Uint32s(0, 1u << 25)},
        BrokenHeader{"columns whose product wraps to 0 in 32 bits", Uint32s(1u << 16, 1u << 16)}));

TEST_F(TileMapTest, ASizeAtTheLimitIsAccepted) {
  // 2^24 cells in a file holding only the header: a large grid, no tiles.
  EXPECT_TRUE(map.Load(WriteMap("huge", Uint32s(1u << 12, 1u << 12))));
  EXPECT_EQ(map.GetRows(), 4096u);
  // 4096 * 64 - 1 = 262143 lies in the last row and column, and a float holds it exactly.
  EXPECT_EQ(map.GetTileAt(Vec2(4096 * 64 - 1, 4096 * 64 - 1)), nullptr);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(TileMapTest, CellsPastTheEndOfAShortFileStayEmpty) {
  std::string bytes = Map(2, 3, std::vector<MapCell>(6, MapCell{1, 2}));
  for (std::size_t cut : {std::size_t{16}, std::size_t{4}}) {  // two records missing, then half of one
    TileMap truncated;
    ASSERT_TRUE(truncated.Load(WriteMap("short", bytes.substr(0, bytes.size() - cut))));
    EXPECT_EQ(truncated.GetRows(), 2u);
    EXPECT_EQ(truncated.GetColumns(), 3u);
    // The full file is 12 + 6 * 8 = 60 bytes. Cutting 16 leaves 32 bytes of records, 4 whole ones;
    // cutting 4 leaves 44, which rounds down to 5, so the half record makes no tile.
    const std::size_t wholeRecords = (bytes.size() - cut - MapFile::kHeaderSize) / MapFile::kRecordSize;
    for (unsigned int cell = 0; cell < 6; ++cell) {
      GameObject* tile = truncated.GetCell(cell / 3, cell % 3);
      EXPECT_EQ(tile != nullptr, cell < wholeRecords) << "cut " << cut << " cell " << cell;
    }
  }
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(TileMapTest, SetTileReplacesTheCellsObject) {
  ASSERT_TRUE(map.Load(WriteMap("level", ExampleMap())));
  GameObject* old = map.GetCell(0, 0);
  ASSERT_NE(old, nullptr);
  GameObject* replacement = map.SetTile(0, 0, 1, 3);
  ASSERT_NE(replacement, nullptr);
  // The old object is only marked as destroyed, not freed on the spot, which is why it can still
  // be asked here.
  EXPECT_TRUE(old->IsDestroyed());
  EXPECT_EQ(map.GetCell(0, 0), replacement);
  EXPECT_EQ(TileOf(replacement)->index, 3);

  EXPECT_EQ(map.SetTile(0, 0, 0, 0), nullptr);
  EXPECT_TRUE(replacement->IsDestroyed());
  EXPECT_EQ(map.GetCell(0, 0), nullptr);

  EXPECT_EQ(map.SetTile(2, 0, 1, 0), nullptr);  // outside the grid
  EXPECT_EQ(map.SetTile(0, 3, 1, 0), nullptr);
}

TEST_F(TileMapTest, AMissingTileArchetypeIsReportedOnceAndLeavesTheCellsEmpty) {
  TileMap other;
  std::remove((dir.Path() + "/Tiles/tile_open.xml").c_str());
  // All 16 cells ask for a tile, yet there is one message box, not 16, and Load still returns
  // true.
  EXPECT_TRUE(other.Load(WriteMap("level", Map(4, 4, std::vector<MapCell>(16, MapCell{1, 0})))));
  EXPECT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(TileObjects(), 0u);
  EXPECT_EQ(other.GetCell(0, 0), nullptr);
}

TEST_F(TileMapTest, AFrameOutsideTheSheetShowsTheFirstFrame) {
  map.m_tileSheet = sheetPath;
  map.m_name = "none";
  // The map file is missing, but Initialize still loads the sheet, so there is a sheet sprite to
  // size. The size has to be set before Load, because the tiles get copies of that sprite.
  map.Initialize();
  // An eight-frame sheet of 256 x 128 texels, as the graphics system would measure it.
  map.GetSheetSprite()->SetTextureSize(Vec2(256, 128));
  ASSERT_TRUE(map.Load(WriteMap("frames", Map(1, 3, {{1, 999}, {1, -5}, {1, 6}}))));
  // 256 / 64 = 4 frames per row and 128 / 64 = 2 rows give 8 frames. Frame 6 is column 6 % 4 = 2,
  // row 6 / 4 = 1, so offset (128, 64); 999 and -5 fall back to frame 0.
  const Vec2 expectedOffsets[] = {{0, 0}, {0, 0}, {128, 64}};
  for (unsigned int column = 0; column < 3; ++column) {
    Sprite* sprite = SpriteOf(map.GetCell(0, column));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetFrameCount(), 8);
    map.GetCell(0, column)->Update(0.016f);
    EXPECT_EQ(sprite->GetFrameOffset(), expectedOffsets[column]) << column;
  }
}

TEST_F(TileMapTest, ACloneHasTheSameNamesItsOwnSheetAndAnEmptyGrid) {
  map.m_name = "level";
  map.m_tileSheet = sheetPath;
  WriteMap("level", ExampleMap());
  map.Initialize();
  Component* copy = map.Clone();
  ASSERT_NE(copy, nullptr);
  auto* clone = static_cast<TileMap*>(copy);
  EXPECT_EQ(clone->m_name, "level");
  EXPECT_EQ(clone->m_tileSheet, sheetPath);
  // The names are copied but the grid is not, so a clone has no cells until it loads the map
  // itself.
  EXPECT_EQ(clone->GetRows(), 0u);
  ASSERT_NE(clone->GetSheetSprite(), nullptr);
  EXPECT_NE(clone->GetSheetSprite(), map.GetSheetSprite());
  EXPECT_EQ(clone->GetSheetSprite()->GetTexture(), "tiles_rock");
  EXPECT_EQ(clone->GetMeta(), MetaTypeOf<TileMap>());
  DeleteComponent(clone);
}

TEST_F(TileMapTest, IsReflectedWithItsTwoMembers) {
  MetaType* meta = FindType("TileMap");
  ASSERT_EQ(meta, MetaTypeOf<TileMap>());
  EXPECT_NE(meta->GetMember("name"), nullptr);
  EXPECT_NE(meta->GetMember("tileSheet"), nullptr);
  MetaType* tile = FindType("Tile");
  ASSERT_EQ(tile, MetaTypeOf<Tile>());
  EXPECT_NE(tile->GetMember("index"), nullptr);
  EXPECT_NE(tile->GetMember("type"), nullptr);
  EXPECT_EQ(TileMap().m_name, "default");
}

}  // namespace
}  // namespace Tenvik

namespace Tenvik {
namespace {

// A tile with a body: a load reads the archetype once and copies it; a single SetTile reads
// the file. Both give the same objects.
TEST_F(TileMapTest, TilesOfALoadAreTheSameAsTilesMadeOneByOne) {
  dir.Write("Tiles/tile_open.xml", R"(<GameObject>
  <string name="name">tile</string>
  <string name="objectGroupName">tiles</string>
  <Components><Transform><Vec2 name="scale"><float name="x">2</float><float name="y">1</float></Vec2></Transform>
    <Tile/><PhysicsBody><bool name="static">1</bool><int name="collisionLayer">2</int>
    <int name="collidesWith[1]">5</int></PhysicsBody></Components>
</GameObject>
)");
  ASSERT_TRUE(map.Load(WriteMap("full", Map(2, 3, std::vector<MapCell>(6, MapCell{1, 4})))));
  GameObject* loaded = map.GetCell(1, 2);
  TileMap single;
  // The map holds no cells, but its size gives SetTile a 2 x 3 grid; outside the grid it would
  // make nothing.
  ASSERT_TRUE(single.Load(WriteMap("one", Map(2, 3, {}))));
  GameObject* made = single.SetTile(1, 2, 1, 4);
  ASSERT_NE(loaded, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(TileObjects(), 7u);
  EXPECT_NE(loaded->GetId(), map.GetCell(0, 0)->GetId());
  for (GameObject* tile : {loaded, made}) {
    EXPECT_EQ(tile->GetName(), "tile");
    // Transform, Tile and PhysicsBody; no sheet is set on either map, so no Sprite is added.
    EXPECT_EQ(tile->GetComponents().size(), 3u);
    EXPECT_EQ(PositionOf(tile), Vec2(160, 96));
    EXPECT_EQ(tile->GetComponent<Transform>("Transform")->scale, Vec2(2, 1));
    EXPECT_EQ(TileOf(tile)->index, 4);
    auto* body = tile->GetComponent<PhysicsBody>("PhysicsBody");
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsStatic());
    EXPECT_EQ(body->GetCollisionLayer(), 2);
    EXPECT_TRUE(body->CollidesWith(5));
    // The centre (160, 96) less half of a 64-unit box scaled by (2, 1): 160 - 64 = 96 and 96 - 32
    // = 64. An unscaled box would start at x = 128.
    EXPECT_EQ(body->GetAABB().minimum, Vec2(96, 64));  // initialised, scaled
    // A copied body must point at its own tile's transform, not at that of the object it was
    // copied from.
    EXPECT_EQ(body->GetTransform(), tile->GetComponent<Transform>("Transform"));
    EXPECT_TRUE(tile->IsInitialized());
  }
}

}  // namespace
}  // namespace Tenvik
