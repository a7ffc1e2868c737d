// place_level_objects: writes the player into every level scene, and the sharks and their pool
// of water into the scene that introduces them.
//
//   place_level_objects            (from the repository root: Resources/Maps, Resources/Scenes)
//   place_level_objects ROOT       (the folder that holds Resources/)
//
// Scene files cannot refer to archetypes, so the objects are written out in full. The player
// starts on the first place from the left where the level's map has ground with room above it.
// What this tool writes sits between two marker comments and is replaced on every run; the rest
// of each scene file is kept as it is. The scene's components gain a CameraController and a
// Cursor when they have none.
//
// Exit code 0 when every scene was written, 1 otherwise.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "world/MapFile.h"

namespace {

using Tenvik::MapCell;
using Tenvik::MapFile;

constexpr int kTile = 64;
constexpr float kPlayerHalfHeight = 62;  // the body box's bottom, below the position
constexpr char kBeginMarker[] = "<!-- level objects: written by tools/place_level_objects -->";
constexpr char kEndMarker[] = "<!-- end of level objects -->";

struct Level {
  const char* scene;
  const char* playerTexture;
  bool godPowers;
  bool ultimatePowers;
};

// The powers and the look the story has given the player by each level.
const Level kLevels[] = {
    {"01_Above", "player_sprite", false, false},
    {"02_Falling", "player_sprite", false, false},
    {"03_TurtleIntro", "player_sprite_transformed", true, false},
    {"04_TurtlePits", "player_sprite_transformed", true, false},
    {"06_StoryKid", "player_sprite_transformed", true, false},
    {"07_Crabs", "player_sprite_transformed", true, false},
    {"08_Urchins", "player_sprite_transformed", true, false},
    {"10_StoryGod", "player_sprite_transformed", true, false},
    {"11_Sharks", "player_sprite_transformed", true, false},
    {"12_Jellyfish", "player_sprite_transformed", true, false},
    {"13_CrabChase", "player_sprite_transformed", true, false},
    {"14_AltarRoom", "player_sprite_transformed", true, false},
    {"15_FootEscape", "player_sprite_fused", true, true},
    {"16_SharkEscape", "player_sprite_fused", true, true},
};

// A pool of resting water and the sharks swimming in it.
struct Pool {
  const char* scene;
  float left, bottom, right, top;  // the water's extent, world units
  float spacing;                   // between neighbouring particles: closer, the water bursts
  std::vector<std::pair<float, float>> sharks;
};

const Pool kPools[] = {
    {"11_Sharks", 2560, 128, 3584, 368, 26, {{2900, 260}, {3400, 300}}},
};

struct Grid {
  MapFile::Header size;
  std::vector<MapCell> cells;  // row 0 (the bottom) first
  bool Solid(int row, int column) const {
    if (row < 0 || column < 0 || row >= int(size.rows) || column >= int(size.columns)) return false;
    return cells[size_t(row) * size.columns + column].type == 1;
  }
};

bool ReadText(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream contents;
  contents << file.rdbuf();
  text = contents.str();
  return true;
}

bool ReadMap(const std::string& path, Grid& grid) {
  std::string bytes;
  if (!ReadText(path, bytes) || bytes.size() < MapFile::kHeaderSize) return false;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (!MapFile::DecodeHeader(data, grid.size) || !MapFile::IsSupportedSize(grid.size)) return false;
  const size_t count = size_t(grid.size.rows) * grid.size.columns;
  if (bytes.size() < MapFile::kHeaderSize + count * MapFile::kRecordSize) return false;
  grid.cells.resize(count);
  for (size_t i = 0; i < count; ++i)
    grid.cells[i] = MapFile::DecodeRecord(data + MapFile::kHeaderSize + i * MapFile::kRecordSize);
  return true;
}

// The highest ground with three free cells above it, in the first column from the left that
// has one, a little away from the level's left edge.
bool FindStart(const Grid& grid, float& x, float& y) {
  constexpr int kFirstColumn = 3;
  for (int column = kFirstColumn; column < int(grid.size.columns) - 1; ++column)
    for (int row = int(grid.size.rows) - 4; row >= 0; --row) {
      if (!grid.Solid(row, column)) continue;
      if (grid.Solid(row + 1, column) || grid.Solid(row + 2, column) || grid.Solid(row + 3, column)) continue;
      x = float(column * kTile + kTile / 2);
      y = float((row + 1) * kTile) + kPlayerHalfHeight + 1;
      return true;
    }
  return false;
}

std::string Number(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string Vec2Element(const std::string& name, float x, float y) {
  return "<Vec2 name=\"" + name + "\"><float name=\"x\">" + Number(x) + "</float><float name=\"y\">" + Number(y) +
         "</float></Vec2>";
}

std::string Box(float left, float bottom, float right, float top, const std::string& indent) {
  // clockwise with y up, as the bodies' normals expect
  return indent + "<int name=\"vertexCount\">4</int>\n" + indent + Vec2Element("vertex[0]", left, top) + "\n" + indent +
         Vec2Element("vertex[1]", right, top) + "\n" + indent + Vec2Element("vertex[2]", right, bottom) + "\n" + indent +
         Vec2Element("vertex[3]", left, bottom) + "\n";
}

std::string CollidesWith(const std::vector<int>& layers, const std::string& indent) {
  std::string text;
  for (size_t i = 0; i < layers.size(); ++i)
    text += indent + "<int name=\"collidesWith[" + std::to_string(i) + "]\">" + std::to_string(layers[i]) + "</int>\n";
  return text;
}

// A game object's opening, up to and with its transform; ObjectEnd closes it.
std::string ObjectStart(const std::string& name, const std::string& group, float x, float y) {
  return "  <GameObject>\n"
         "    <string name=\"name\">" + name + "</string>\n"
         "    <string name=\"objectGroupName\">" + group + "</string>\n"
         "    <Components>\n"
         "      <Transform>" + Vec2Element("pos", x, y) + "</Transform>\n";
}

std::string ObjectEnd() { return "    </Components>\n  </GameObject>\n"; }

std::string AnimatedSprite(const std::string& texture, float frameWidth, float frameHeight, int zLayer,
                           const std::vector<std::string>& animationSets) {
  std::string xml = "      <Sprite>\n";
  xml += "        <string name=\"texture\">" + texture + "</string>\n";
  xml += "        " + Vec2Element("frameSize", frameWidth, frameHeight) + "\n";
  xml += "        <int name=\"zLayer\">" + std::to_string(zLayer) + "</int>\n";
  xml += "        <AnimationList name=\"animationList\">\n";
  for (const std::string& set : animationSets) xml += "          <" + set + ">" + set + "</" + set + ">\n";
  xml += "        </AnimationList>\n";
  xml += "      </Sprite>\n";
  return xml;
}

std::string PlayerObject(const Level& level, float x, float y) {
  const std::string i6(6, ' ');
  std::string xml = ObjectStart("player", "default", x, y);
  xml += AnimatedSprite(level.playerTexture, 128, 128, 10,
                        {"player_idle", "player_walk", "player_jump", "player_jump_top", "player_fall", "player_fall_far"});
  xml += "      <PhysicsBody>\n";
  xml += "        <float name=\"mass\">1</float>\n";
  xml += Box(-24, -62, 24, 56, i6 + "  ");
  xml += "        <int name=\"collisionLayer\">1</int>\n";
  xml += CollidesWith({2, 3, 5}, i6 + "  ");
  xml += "      </PhysicsBody>\n";
  xml += "      <Buoyancy/>\n";
  xml += "      <CollisionQueries><bool name=\"checkForGroundCollision\">1</bool></CollisionQueries>\n";
  xml += "      <SnapToDynamicGround/>\n";
  xml += "      <FluidControl/>\n";
  xml += "      <RideAnimal/>\n";
  xml += "      <Splash/>\n";
  xml += "      <Sound/>\n";
  xml += "      <Controller>\n";
  xml += "        <bool name=\"godPowersOn\">" + std::string(level.godPowers ? "1" : "0") + "</bool>\n";
  xml += "        <bool name=\"ultimateGodPowersOn\">" + std::string(level.ultimatePowers ? "1" : "0") + "</bool>\n";
  xml += "      </Controller>\n";
  xml += "      <CameraLookAhead/>\n";
  return xml + ObjectEnd();
}

std::string SharkObject(float x, float y) {
  std::string xml = ObjectStart("shark", "default", x, y);
  xml += AnimatedSprite("shark", 192, 96, 8, {"shark_swim", "shark_dead"});
  xml += "      <PhysicsBody>\n";
  xml += "        <float name=\"mass\">2</float>\n";
  xml += Box(-67, -27, 67, 27, "        ");
  xml += "        <int name=\"collisionLayer\">6</int>\n";
  xml += CollidesWith({1, 2, 3}, "        ");
  xml += "      </PhysicsBody>\n";
  xml += "      <AISteering/>\n";
  xml += "      <Buoyancy/>\n";
  xml += "      <Shark/>\n";
  return xml + ObjectEnd();
}

std::string WaterParticle(float x, float y) {
  std::string xml = ObjectStart("water", "fluid", x, y);
  xml += "      <Sprite><string name=\"texture\">water_blob</string><string name=\"renderTarget\">fluid</string>"
         "<Color name=\"color\"><float name=\"r\">0</float><float name=\"g\">0</float><float name=\"b\">1</float>"
         "<float name=\"a\">1</float></Color></Sprite>\n";
  xml += "      <PhysicsBody><int name=\"shape\">2</int><float name=\"radius\">8</float><float name=\"mass\">1</float>"
         "<int name=\"collisionLayer\">4</int>" +
         CollidesWith({2, 3, 5, 6}, "") + "</PhysicsBody>\n";
  xml += "      <FluidParticleSettings/>\n";
  return xml + ObjectEnd();
}

// Water fills the pool's box in staggered rows, leaving out what the map's tiles fill.
std::string PoolObjects(const Pool& pool, const Grid& grid) {
  std::string xml;
  for (const auto& [x, y] : pool.sharks) xml += SharkObject(x, y);
  int row = 0;
  for (float y = pool.bottom + pool.spacing / 2; y < pool.top; y += pool.spacing, ++row)
    for (float x = pool.left + pool.spacing / 2 + (row % 2) * pool.spacing / 2; x < pool.right; x += pool.spacing)
      if (!grid.Solid(int(y) / kTile, int(x) / kTile)) xml += WaterParticle(x, y);
  return xml;
}

// The scene's own components come first; each named one is added when missing.
bool EnsureSceneComponents(std::string& scene, const std::vector<std::string>& names) {
  const size_t selfClosing = scene.find("<Components/>");
  const size_t open = scene.find("<Components>");
  if (selfClosing != std::string::npos && (open == std::string::npos || selfClosing < open))
    scene.replace(selfClosing, std::string("<Components/>").size(), "<Components>\n  </Components>");
  const size_t start = scene.find("<Components>");
  if (start == std::string::npos) return false;
  const size_t end = scene.find("</Components>", start);
  if (end == std::string::npos) return false;
  std::string added;
  for (const std::string& name : names) {
    const std::string block = scene.substr(start, end - start);
    if (block.find("<" + name + "/>") == std::string::npos && block.find("<" + name + ">") == std::string::npos)
      added += "    <" + name + "/>\n";
  }
  scene.insert(end, added.empty() ? "" : added.substr(2) + "  ");
  return true;
}

bool PlaceObjects(std::string& scene, const std::string& objects) {
  const size_t begin = scene.find(kBeginMarker);
  if (begin != std::string::npos) {
    const size_t end = scene.find(kEndMarker, begin);
    if (end == std::string::npos) return false;
    size_t lineStart = scene.rfind('\n', begin);
    lineStart = lineStart == std::string::npos ? begin : lineStart + 1;
    scene.erase(lineStart, end + std::string(kEndMarker).size() + 1 - lineStart);
  }
  const size_t close = scene.rfind("</Scene>");
  if (close == std::string::npos) return false;
  scene.insert(close, "  " + std::string(kBeginMarker) + "\n" + objects + "  " + kEndMarker + "\n");
  return true;
}

bool WriteScene(const std::string& root, const Level& level) {
  const std::string mapPath = root + "/Resources/Maps/" + level.scene + ".map";
  const std::string scenePath = root + "/Resources/Scenes/" + level.scene + ".xml";
  Grid grid;
  float x = 0, y = 0;
  if (!ReadMap(mapPath, grid) || !FindStart(grid, x, y)) {
    std::fprintf(stderr, "%s: no map, or no ground to start on\n", mapPath.c_str());
    return false;
  }
  std::string scene;
  if (!ReadText(scenePath, scene)) {
    std::fprintf(stderr, "%s: cannot read\n", scenePath.c_str());
    return false;
  }
  std::string objects = PlayerObject(level, x, y);
  for (const Pool& pool : kPools)
    if (std::string(pool.scene) == level.scene) objects += PoolObjects(pool, grid);
  if (!EnsureSceneComponents(scene, {"CameraController", "Cursor"}) || !PlaceObjects(scene, objects)) {
    std::fprintf(stderr, "%s: not a scene file this tool can edit\n", scenePath.c_str());
    return false;
  }
  std::ofstream out(scenePath, std::ios::binary);
  out << scene;
  if (!out) {
    std::fprintf(stderr, "%s: cannot write\n", scenePath.c_str());
    return false;
  }
  std::printf("wrote %s (player at %g, %g)\n", scenePath.c_str(), x, y);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string root = argc > 1 ? argv[1] : ".";
  bool ok = true;
  for (const Level& level : kLevels) ok = WriteScene(root, level) && ok;
  return ok ? 0 : 1;
}
