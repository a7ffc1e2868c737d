// ".map" tile maps: read by a TileMap component as a scene's map is, with the game's rock tile
// sheet, so that every open cell becomes a tile object showing the frame its record names.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/FuzzEngine.h"
#include "fuzz/support/InputFile.h"
#include "world/TileMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Tenvik::Fuzz::FuzzEngine& engine = Tenvik::Fuzz::FuzzEngine::Get();
  Tenvik::Fuzz::WriteInputFile("input.map", data, size);
  {
    Tenvik::TileMap map;
    map.m_name = "input";
    map.m_tileSheet =
        engine.GetEngine().GetResourceDirectory("Tiles").fullPath + "tiles_rock.xml";
    map.Initialize();
    engine.GetFactory().Update(0.016f);
  }
  engine.DestroyAllObjects();
  return 0;
}
