#include "fuzz/support/FuzzEngine.h"

#include "engine/Log.h"
#include "engine/Startup.h"
#include "fuzz/support/InputFile.h"
#include "game/MorvaneSetup.h"
#include "game/StoryScenes.h"
#include "objects/EventHub.h"
#include "physics/Physics.h"
#include "platform/MessageBox.h"

namespace Tenvik::Fuzz {

FuzzEngine& FuzzEngine::Get() {
  static FuzzEngine engine;
  return engine;
}

FuzzEngine::FuzzEngine() {
  // Millions of inputs, most of them broken: reports would only slow the run down.
  SetLogSink([](const std::string&) {});
  Platform::SetMessageBoxesShown(false);
  Platform::SetMessageBoxSink([](const Platform::MessageBoxRecord&) {});
  g_blockAllocator = &m_allocator;
  MorvaneSetup().RegisterTypes();

  m_engine = std::make_unique<Engine>();
  m_engine->SetFixedStep(true);
  // A directory keeps the first path it is given.
  m_engine->AddResourceDirectory("Scenes", InputFolder() + "/");
  m_engine->AddResourceDirectory("Maps", InputFolder() + "/");
  m_engine->AddResourceDirectory("Saves", InputFolder() + "/");
  RegisterResourceDirectories(*m_engine, MORVANE_SOURCE_DIR "/");
  m_factory = new Factory();
  m_engine->AddSystem(m_factory);
  m_engine->AddSystem(new Physics());
  CreateObjectGroups(*m_factory);
  m_engine->Initialize();
}

void FuzzEngine::DestroyAllObjects() {
  m_factory->DestroyAll();
  m_factory->Update(0.0f);
  ClearEventHub();
}

}  // namespace Tenvik::Fuzz
