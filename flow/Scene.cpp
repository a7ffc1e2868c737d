#include "flow/Scene.h"

#include <tinyxml.h>

#include "engine/Engine.h"
#include "engine/FatalError.h"
#include "engine/Log.h"
#include "engine/Member.h"
#include "engine/PrimitiveTypes.h"
#include "flow/CheckpointSpawnMsg.h"
#include "flow/GameStateManager.h"
#include "graphics/Graphics.h"
#include "objects/EventHub.h"
#include "objects/Factory.h"
#include "objects/XmlLoader.h"
#include "platform/FileSystem.h"
#include "world/TileMap.h"

TENVIK_DEFINE_META(Tenvik::Scene, "Tenvik::Scene")

namespace Tenvik {

Scene::Scene(std::string name) : State(std::move(name)) {}

Scene::~Scene() { DiscardUnclaimedContent(); }

MetaType* Scene::GetMeta() { return FindType("Scene"); }

std::string Scene::GetFilePath() const {
  if (!g_engine) return m_name + ".xml";
  return g_engine->GetResourceDirectory("Scenes").fullPath + m_name + ".xml";
}

void Scene::Enter() {
  m_takenOver = false;
  m_loadPath = GetFilePath();
  m_cancelLoad.store(false, std::memory_order_relaxed);
  if (g_factory) g_factory->SetLoading(true);
  if (g_gameStateManager) {
    g_gameStateManager->StartLoaderThread(this);
    return;
  }
  // Without a manager there is no loader thread: load in place.
  Load();
  if (g_factory) g_factory->SetLoaded(true);
}

void Scene::Update(float dt) {
  // Until the hand-over the loader may still be writing this scene's components.
  if (!m_takenOver) return;
  UpdateComponents(dt);
  DeleteDestroyedComponents();
}

void Scene::Exit() {
  if (g_factory) g_factory->DestroyAllExcept({"ui"});
  DestroyAllComponents();
  DeleteDestroyedComponents();
  DiscardUnclaimedContent();
  ClearEventHub();
  m_takenOver = false;
}

bool Scene::Load() {
  TiXmlDocument document;  // this load's own document: other loads may run meanwhile
  std::string error;
  if (!ParseXmlFile(m_loadPath, document, error)) {
    m_loadWarnings.push_back(NotLoaded(error));
    return false;
  }
  TiXmlElement* components = document.RootElement()->FirstChildElement();
  if (!components) {
    m_loadWarnings.push_back(NotLoaded("the root has no element for the scene's components"));
    return false;
  }
  ReadSceneComponents(components);
  ReadObjects(components->NextSiblingElement());
  return true;
}

std::string Scene::NotLoaded(const std::string& reason) const {
  return "Scene \"" + m_name + "\" left empty: \"" + Platform::NativePath(m_loadPath) + "\": " +
         reason;
}

void Scene::ReadSceneComponents(TiXmlElement* element) {
  // Only the order of the root's children matters, not their names.
  element->SetValue("Components");
  Tenvik::ReadObject(element, {MetaTypeOf<ComponentMap>(), &m_loadedComponents}, m_loadPath);
}

void Scene::ReadObjects(TiXmlElement* first) {
  int count = 0;
  for (TiXmlElement* element = first; element; element = element->NextSiblingElement()) ++count;
  int done = 0;
  for (TiXmlElement* element = first; element; element = element->NextSiblingElement()) {
    if (m_cancelLoad.load(std::memory_order_relaxed)) break;
    ReadGameObject(element);
    ++done;
    if (g_factory) g_factory->SetLoadProgress(static_cast<float>(done) / count);
  }
}

void Scene::ReadGameObject(TiXmlElement* element) {
  GameObject* object = g_factory ? g_factory->NewObject() : nullptr;
  if (!object) return;  // out of memory: the element is skipped
  element->SetValue("GameObject");
  Tenvik::ReadObject(element, {MetaTypeOf<GameObject>(), object}, m_loadPath);
  object->SetComponentOwners();
  // The group check happens here so that a bad group is reported on the main thread.
  if (!g_factory->PendingTable().contains(object->m_objectGroupName)) {
    m_objectsWithoutGroup.push_back(object);
    return;
  }
  g_factory->AddObject(object, true);
}

void Scene::FinishLoading() {
  for (auto& [name, component] : m_loadedComponents) {
    if (!m_components.contains(name)) AddComponent(component);
    else DeleteComponent(component);  // one component per type name
  }
  m_loadedComponents.clear();
  m_takenOver = true;
  ReportLoadProblems();

  InitializeComponents();
  CheckpointSpawnMsg loaded(m_name);
  if (g_engine) g_engine->SendSystemMessage(loaded);
  LimitCameraToTileMap();
  if (Component* cameraController = GetComponent("CameraController"))
    cameraController->Initialize();  // again, now that the objects it follows exist
}

void Scene::ReportLoadProblems() {
  for (const std::string& warning : m_loadWarnings) LogWarning(warning);
  m_loadWarnings.clear();
  std::vector<GameObject*> rejected;
  rejected.swap(m_objectsWithoutGroup);
  for (GameObject* object : rejected) {
    FatalError("Tried to add \"" + object->m_name + "\" to non-existant object group!");
    DeleteTemplate(object);
  }
}

void Scene::LimitCameraToTileMap() {
  if (!g_graphics) return;
  if (auto* tileMap = GetComponent<TileMap>("TileMap"))
    g_graphics->m_camera.SetLimitsFromTileMap(
        Vec2(static_cast<float>(tileMap->GetWidth()), static_cast<float>(tileMap->GetHeight())));
  else
    g_graphics->m_camera.SetLimits(0, 0, 0, 0);  // unbounded
}

void Scene::DiscardUnclaimedContent() {
  // Content of a load that was never taken over (the game quit while loading). None of it
  // was initialised, so it is freed without being destroyed.
  for (auto& [name, component] : m_loadedComponents) DeleteComponent(component);
  m_loadedComponents.clear();
  for (GameObject* object : m_objectsWithoutGroup) DeleteTemplate(object);
  m_objectsWithoutGroup.clear();
  m_loadWarnings.clear();
}

void RegisterSceneMembers() {
  MetaType* meta = MetaTypeOf<Scene>();
  TENVIK_MEMBER(meta, Scene, m_name);
  TENVIK_MEMBER(meta, Scene, m_components);
}

}  // namespace Tenvik
