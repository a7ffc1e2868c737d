#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <filesystem>
#include <set>
#include <string>

#include "engine/Engine.h"
#include "engine/Startup.h"
#include "graphics/Sprite.h"
#include "objects/Factory.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "tests/support/TestEnvironment.h"
#include "world/Tile.h"
#include "world/TileMap.h"

namespace Tenvik {
namespace {

namespace fs = std::filesystem;

// Both the loading test and the compiler test walk this list, so a new level is covered once its
// name is added here.
const char* const kLevels[] = {"01_Above",     "02_Falling", "03_TurtleIntro", "04_TurtlePits",
                               "06_StoryKid",  "07_Crabs",   "08_Urchins",     "10_StoryGod",
                               "11_Sharks",    "12_Jellyfish", "13_CrabChase", "14_AltarRoom",
                               "15_FootEscape", "16_SharkEscape"};

// The game's own resource tree, as the game registers it, with the Factory's "tiles" group.
class LevelMaps : public ::testing::Test {
 protected:
  LevelMaps() {
    RegisterResourceDirectories(engine, Testing::SourceDir() + "/");
    factory = new Factory();
    engine.AddSystem(factory);
    factory->CreateObjectGroup("tiles");
  }
  // Declared before the engine, so it is destroyed after it and also records boxes raised while
  // the engine shuts down.
  Testing::MessageBoxRecorder boxes;
  Engine engine;
  Factory* factory;
};

TEST_F(LevelMaps, EveryLevelHasItsOwnMapThatLoadsIntoTiles) {
  std::set<std::string> contents;
  for (const char* level : kLevels) {
    TileMap map;
    map.m_name = level;
    map.m_tileSheet = "Resources\\Objects\\Archetypes\\Tiles\\tiles_rock.xml";
    map.Initialize();
    EXPECT_GT(map.GetRows(), 0u) << level;
    EXPECT_GT(map.GetColumns(), 0u) << level;
    EXPECT_EQ(map.GetSheetSprite()->GetTexture(), "tiles_rock") << level;
    EXPECT_NE(map.GetTileAt(Vec2(32, 32)), nullptr) << level << ": no ground in the corner";
    contents.insert(Testing::ReadFile("Resources/Maps/" + std::string(level) + ".map"));
    // Removes this level's tiles before the next map creates its own in the same Factory.
    factory->DestroyAll();
  }
  // Equal files collapse to one entry in the set, so a map copied under a second name makes the
  // count fall short of the list.
  EXPECT_EQ(contents.size(), std::size(kLevels));  // all different
  EXPECT_TRUE(boxes.Boxes().empty());
}

// Scenes name the sheet from the folder that holds Resources; the game may start anywhere.
TEST_F(LevelMaps, TheTileSheetIsFoundWhateverTheWorkingFolder) {
  Testing::TempDir elsewhere;
  const fs::path before = fs::current_path();
  fs::current_path(elsewhere.Path());
  TileMap map;
  map.m_name = "11_Sharks";
  map.m_tileSheet = "Resources\\Objects\\Archetypes\\Tiles\\tiles_rock.xml";
  map.Initialize();
  // Restored before the check, because other tests read files by relative path.
  fs::current_path(before);
  EXPECT_EQ(map.GetSheetSprite()->GetTexture(), "tiles_rock");
  factory->DestroyAll();
}

TEST_F(LevelMaps, TheScriptedLevelsHaveTheRoomTheirScriptsNeed) {
  TileMap altar;
  altar.m_name = "14_AltarRoom";
  altar.Initialize();
  // These maps name no tile sheet, as only the layout is checked.
  EXPECT_GE(altar.GetColumns(), 52u);
  EXPECT_GE(altar.GetRows(), 36u);
  // The player is lifted from the basin straight up to the altar point.
  for (float y = 1000; y <= 1888; y += 32) EXPECT_EQ(altar.GetTileAt(Vec2(1472, y)), nullptr) << y;
  // The basin: walls on both sides, a floor at y 960.
  EXPECT_NE(altar.GetTileAt(Vec2(1000, 1100)), nullptr);
  EXPECT_NE(altar.GetTileAt(Vec2(1940, 1100)), nullptr);
  EXPECT_NE(altar.GetTileAt(Vec2(1472, 940)), nullptr);
  // Solid at 940 and open at 980 place the top of the floor between the two heights.
  EXPECT_EQ(altar.GetTileAt(Vec2(1472, 980)), nullptr);
  factory->DestroyAll();

  TileMap escape;
  escape.m_name = "16_SharkEscape";
  escape.Initialize();
  EXPECT_GE(escape.GetColumns(), 228u);
}

// Each map is compiled from its text source under tools/maps.
TEST(LevelMapSources, CompileToTheShippedMaps) {
  std::error_code error;
  // Going up two levels from the running test finds the build folder: build/tests/run leads to
  // build/tools/compile_map.
  fs::path compiler = fs::read_symlink("/proc/self/exe", error).parent_path().parent_path() /
                      "tools" / "compile_map";
  if (!fs::exists(compiler)) GTEST_SKIP() << "compile_map is not built";
  Testing::TempDir dir;
  for (const char* level : kLevels) {
    const std::string source = "tools/maps/" + std::string(level) + ".txt";
    const std::string out = dir.Path() + "/" + level + ".map";
    // The quotes keep a path with spaces together as one argument. Output goes to the temporary
    // folder, so the shipped maps stay untouched.
    const std::string command = "'" + compiler.string() + "' '" + source + "' '" + out + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << source;
    EXPECT_EQ(Testing::ReadFile(out), Testing::ReadFile("Resources/Maps/" + std::string(level) + ".map"))
        << level << ": rerun compile_map on " << source;
  }
}

}  // namespace
}  // namespace Tenvik

namespace Tenvik {
namespace {

// Counts the openings of each file in one folder while it lives (Linux's file notifications;
// closings are watched too, since the kernel merges a repeat of the event still unread).
class FileOpenings {
 public:
  explicit FileOpenings(const std::string& folder)
      : m_fd(inotify_init1(IN_NONBLOCK)), m_watch(inotify_add_watch(m_fd, folder.c_str(), IN_OPEN | IN_CLOSE)) {}
  ~FileOpenings() { close(m_fd); }
  bool Watching() const { return m_fd >= 0 && m_watch >= 0; }
  std::map<std::string, int> Count() {
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t got; (got = read(m_fd, buffer, sizeof(buffer))) > 0;) {
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && (event->mask & IN_OPEN)) ++m_counts[event->name];
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return m_counts;
  }

 private:
  int m_fd;
  int m_watch;
  std::map<std::string, int> m_counts;
};

// A copy of the content of its own, so that other tests reading the same files meanwhile do
// not count, and an engine that reads from it.
class LevelMapReads : public ::testing::Test {
 protected:
  LevelMapReads() {
    std::filesystem::create_directories(content.Path() + "/Resources");
    for (const char* folder : {"Maps", "Objects"})
      std::filesystem::copy(Testing::SourceDir() + "/Resources/" + folder,
                            content.Path() + "/Resources/" + folder, std::filesystem::copy_options::recursive);
    std::filesystem::current_path(content.Path());
    RegisterResourceDirectories(engine, content.Path() + "/");
    factory = new Factory();
    engine.AddSystem(factory);
    factory->CreateObjectGroup("tiles");
  }
  ~LevelMapReads() override { std::filesystem::current_path(workingFolder); }
  std::filesystem::path workingFolder = std::filesystem::current_path();
  Testing::TempDir content;
  Testing::MessageBoxRecorder boxes;
  Engine engine;
  Factory* factory;
};

// The largest level: a tile object with its body for every open cell, and each file of the
// tiles read once for the whole map however many tiles there are.
TEST_F(LevelMapReads, TheLargestLevelReadsItsTileFilesOnceAndFilesABodyPerTile) {
  auto* physics = new Physics();
  engine.AddSystem(physics);
  ASSERT_TRUE(physics->Initialize());
  FileOpenings openings(content.Path() + "/Resources/Objects/Archetypes/Tiles");
  ASSERT_TRUE(openings.Watching());
  TileMap map;
  map.m_name = "16_SharkEscape";
  map.m_tileSheet = "Resources\\Objects\\Archetypes\\Tiles\\tiles_rock.xml";
  map.Initialize();
  const std::size_t tiles = factory->GetObjectGroup("tiles").size();
  EXPECT_EQ(tiles, 1154u);
  EXPECT_EQ(physics->GetWorld()->GetStaticBodies().size(), tiles);
  const std::map<std::string, int> expected = {{"tile_open.xml", 1}, {"tiles_rock.xml", 1}};
  EXPECT_EQ(openings.Count(), expected);
  // A tile set after the load reads the archetype again: it is not part of a load.
  map.SetTile(0, 0, Tile::kOpen, 0);
  EXPECT_EQ(openings.Count().at("tile_open.xml"), 2);
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace Tenvik
