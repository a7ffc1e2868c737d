// Creating objects from a template, and loading a scene-shaped XML file.
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/BlockAllocator.h"
#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "game/EngineTypes.h"
#include "objects/Factory.h"
#include "objects/Transform.h"
#include "objects/XmlLoader.h"
#include "platform/MessageBox.h"

namespace {

using namespace Tenvik;

// Times two ways of filling a Factory: cloning one template 10000 times, and parsing a file of
// 1000 objects and building each from its element. Both benchmarks construct World, then Engine,
// then Factory, so destruction runs the other way and the block allocator goes last. Each
// iteration ends with DestroyAll, so the next one starts without the objects of the last.
struct World {
  World() {
    g_blockAllocator = &allocator;
    Platform::SetMessageBoxesShown(false);
    RegisterEngineTypes();
  }
  ~World() { g_blockAllocator = nullptr; }
  BlockAllocator allocator;
};

// The stream is a temporary, so the file is flushed and closed at the end of that statement,
// before the caller opens the path. A file of the same name is overwritten.
std::string TemporaryFile(const std::string& name, const std::string& contents) {
  std::string path = (std::filesystem::temp_directory_path() / name).string();
  std::ofstream(path) << contents;
  return path;
}

const char* const kObject =
    "<GameObject><string name=\"name\">tile</string><string name=\"objectGroupName\">default"
    "</string><Components><Transform><Vec2 name=\"pos\"><float name=\"x\">64</float>"
    "<float name=\"y\">128</float></Vec2><Vec2 name=\"scale\"><float name=\"x\">1</float>"
    "<float name=\"y\">1</float></Vec2><float name=\"angle\">0</float></Transform></Components>"
    "</GameObject>";

void BM_CloneAndDestroy10000(benchmark::State& state) {
  World world;
  Engine engine;
  Factory factory;
  GameObject* tile = factory.CreateTemplate(TemporaryFile("bench_tile.xml", kObject));
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) tile->Clone()->Initialize();
    factory.DestroyAll();
  }
  // The template is cloned again after each DestroyAll, so it lives apart from the factory's
  // objects and is released on its own.
  DeleteTemplate(tile);
  state.SetItemsProcessed(state.iterations() * 10000);
}

void BM_LoadSceneOf1000Objects(benchmark::State& state) {
  World world;
  Engine engine;
  Factory factory;
  std::string scene = "<Scene>";
  for (int i = 0; i < 1000; ++i) scene += kObject;
  scene += "</Scene>";
  const std::string path = TemporaryFile("bench_scene.xml", scene);
  for (auto _ : state) {
    TiXmlDocument document;
    std::string error;
    if (!ParseXmlFile(path, document, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    for (const TiXmlElement* element = document.RootElement()->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
      GameObject* object = factory.NewObject();
      ReadObject(element, {MetaTypeOf<GameObject>(), object}, path);
      // Runs once ReadObject has filled the object from its element, and before the factory
      // receives it.
      object->SetComponentOwners();
      factory.AddObject(object, true);
    }
    // Only parsing and building are timed here; the update and the destruction are not, whereas
    // the clone benchmark times its DestroyAll.
    state.PauseTiming();
    factory.SetLoaded(true);
    factory.Update(0.016f);
    factory.DestroyAll();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}

BENCHMARK(BM_CloneAndDestroy10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSceneOf1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
