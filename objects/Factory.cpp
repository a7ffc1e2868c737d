#include "objects/Factory.h"

#include <algorithm>

#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "engine/FatalError.h"
#include "engine/Log.h"
#include "engine/MapLookup.h"
#include "objects/XmlLoader.h"

TENVIK_DEFINE_META(Tenvik::Factory, "Tenvik::Factory")

namespace Tenvik {

Factory* g_factory = nullptr;

namespace {
const char* const kUiGroup = "ui";
}

Factory::Factory() {
  FatalErrorIf(g_factory != nullptr,
               "Incorrect Usage: Cannot instantiate the GameObjectManager twice. Use the global "
               "variable \"g_Factory\" after first instantiation.");
  g_factory = this;
  CreateObjectGroup("default");
}

Factory::~Factory() {
  DestroyAll();
  // A load cut short by quitting leaves objects in the other table: free them too.
  DropFreedUiObjectsFromPending();
  std::swap(m_current, m_pending);
  DestroyAll();
  if (g_factory == this) g_factory = nullptr;
}

void Factory::CreateObjectGroup(const std::string& name) {
  m_tableA.emplace(name, ObjectGroup());
  m_tableB.emplace(name, ObjectGroup());
}

bool Factory::InsertInto(ObjectTable& table, GameObject* object) {
  auto group = table.find(object->m_objectGroupName);
  if (group == table.end()) {
    FatalError("Tried to add \"" + object->m_name + "\" to non-existant object group!");
    return false;
  }
  group->second.emplace(object->m_id, object);
  return true;
}

bool Factory::AddObject(GameObject* object, bool toPending) {
  if (!object) return false;
  object->m_id = ++m_lastId;
  if (toPending) {
    // The loader thread must not touch the current table; a "ui" object joins it at hand-over.
    if (!InsertInto(*m_pending, object)) return false;
    if (object->m_objectGroupName == kUiGroup) m_pendingUiObjects.push_back(object);
    return true;
  }
  if (!InsertInto(*m_current, object)) return false;
  if (object->m_objectGroupName != kUiGroup) return true;
  // While the loader fills the pending table, only it may touch it.
  if (IsLoading()) m_uiObjectsAwaitingHandOver.push_back(object);
  else InsertInto(*m_pending, object);
  return true;
}

GameObject* Factory::NewObject() { return BlockNew<GameObject>(); }

GameObject* Factory::CreateTemplate(const std::string& path) {
  GameObject* object = BlockNew<GameObject>();
  if (!object) {
    FatalErrorIf(true, "Failed to allocate new GameObject - out of physical memory!");
    return nullptr;
  }
  std::string error;
  if (!LoadObject({MetaTypeOf<GameObject>(), object}, path, &error)) {
    if (!error.empty()) LogWarning(path + ": " + error);
    FatalError("Failed to deserialize GameObject from \"" + path + "\"");
    BlockDelete(object, sizeof(GameObject));
    return nullptr;
  }
  object->SetComponentOwners();
  return object;
}

GameObject* Factory::CreateObject(const std::string& path) {
  GameObject* object = CreateTemplate(path);
  if (!object || AddObject(object, false)) return object;
  // In no table, nothing would ever free it.
  object->m_id = 0;
  DeleteTemplate(object);
  return nullptr;
}

GameObject* Factory::CreateAndInitialize(const std::string& path) {
  GameObject* object = CreateObject(path);
  if (object) object->Initialize();
  return object;
}

GameObject* Factory::FindObject(const std::string& name, const std::string& group) {
  if (!group.empty()) {
    auto it = m_current->find(group);
    if (it != m_current->end())
      for (auto& [id, object] : it->second)
        if (object->m_name == name) return object;
  }
  for (auto& [groupName, objects] : *m_current)
    for (auto& [id, object] : objects)
      if (object->m_name == name) return object;
  return nullptr;
}

GameObject* Factory::FindLiveObject(int id) {
  if (id == 0) return nullptr;
  for (auto& [groupName, objects] : CurrentTable()) {
    auto it = objects.find(id);
    if (it != objects.end()) return it->second->IsDestroyed() ? nullptr : it->second;
  }
  return nullptr;
}

std::map<int, GameObject*> Factory::FindObjectsByName(const std::string& name) {
  std::map<int, GameObject*> found;
  for (auto& [groupName, objects] : *m_current)
    for (auto& [id, object] : objects)
      if (object->m_name == name) found.emplace(id, object);
  return found;
}

Factory::ObjectGroup& Factory::GetObjectGroup(const std::string& name) {
  return LookUp(*m_current, name);
}

void Factory::DestroyAllExcept(const std::vector<std::string>& keptGroups) {
  for (auto& [groupName, objects] : *m_current) {
    if (std::find(keptGroups.begin(), keptGroups.end(), groupName) != keptGroups.end()) continue;
    // Destroying may create or destroy other objects: work from the ids present now.
    std::vector<int> ids;
    SnapshotIds(objects, ids);
    for (int id : ids) {
      auto it = objects.find(id);
      if (it == objects.end() || it->second->IsDestroyed()) continue;
      GameObject* object = it->second;
      object->Destroy();
      m_destroyedObjects.insert(object);
    }
  }
  FreeDestroyedObjects();
}

void Factory::DestroyAll() { DestroyAllExcept({}); }

void Factory::DestroyObject(GameObject* object) {
  if (!object || object->IsDestroyed()) return;
  object->Destroy();
  m_destroyedObjects.insert(object);
}

void Factory::FreeDestroyedObjects() {
  while (!m_destroyedObjects.empty()) {
    // Destructors may destroy further objects; those are freed in the next round.
    std::set<GameObject*> destroyed;
    destroyed.swap(m_destroyedObjects);
    for (GameObject* object : destroyed) {
      if (RemoveFromTables(object)) BlockDelete(object, sizeof(GameObject));
    }
  }
}

bool Factory::RemoveFromTables(GameObject* object) {
  auto group = m_current->find(object->m_objectGroupName);
  if (group == m_current->end()) {
    FatalErrorIf(true, "Failed to located object group \"" + object->m_objectGroupName +
                           "\" in the object group map.");
    return false;
  }
  // While a load runs the pending table is the loader's alone: it is neither searched nor
  // changed here, and a "ui" object's copy in it goes at the hand-over.
  const bool loading = IsLoading();
  ObjectGroup* home = &group->second;
  ObjectGroup* other = loading ? nullptr : &(*m_pending)[object->m_objectGroupName];
  // An object destroyed just before a hand-over still sits in the table that became pending.
  if (other && !Holds(*home, object)) std::swap(home, other);
  if (!Holds(*home, object)) {
    FatalErrorIf(true, "Object was deleted twice or is bad memory for some reason.");
    return false;
  }
  home->erase(object->m_id);
  if (object->m_objectGroupName == kUiGroup) {
    std::erase(m_uiObjectsAwaitingHandOver, object);
    if (other) other->erase(object->m_id);
    else m_uiIdsLeavingAtHandOver.push_back(object->m_id);
  }
  return true;
}

void Factory::DropFreedUiObjectsFromPending() {
  auto ui = m_pending->find(kUiGroup);
  if (ui != m_pending->end())
    for (int id : m_uiIdsLeavingAtHandOver) ui->second.erase(id);
  m_uiIdsLeavingAtHandOver.clear();
}

bool Factory::Holds(const ObjectGroup& group, const GameObject* object) {
  auto entry = group.find(object->m_id);
  return entry != group.end() && entry->second == object;
}

void Factory::SnapshotIds(const ObjectGroup& group, std::vector<int>& ids) {
  ids.clear();
  for (const auto& [id, object] : group) ids.push_back(id);
}

void Factory::InitializeGroup(ObjectGroup& group) {
  std::vector<int> ids;
  SnapshotIds(group, ids);
  for (int id : ids) {
    auto it = group.find(id);
    if (it != group.end()) it->second->Initialize();
  }
}

void Factory::HandOverLoadedScene() {
  if (m_hooks.destroyLoaderThread) m_hooks.destroyLoaderThread();
  if (!m_mainMenuResourcesLoaded && m_hooks.isSwitchingToMainMenu &&
      m_hooks.isSwitchingToMainMenu()) {
    m_mainMenuResourcesLoaded = true;
    if (m_hooks.loadMainMenuResources) m_hooks.loadMainMenuResources();
  }
  DropFreedUiObjectsFromPending();
  std::swap(m_current, m_pending);
  // "ui" objects made on either thread during the load join the other table too, so they
  // survive every swap.
  for (GameObject* object : m_pendingUiObjects) InsertInto(*m_pending, object);
  m_pendingUiObjects.clear();
  for (GameObject* object : m_uiObjectsAwaitingHandOver) InsertInto(*m_current, object);
  m_uiObjectsAwaitingHandOver.clear();

  for (auto& [groupName, objects] : *m_current) InitializeGroup(objects);
  if (m_hooks.finishLoading) m_hooks.finishLoading();
  m_loaded.store(false, std::memory_order_release);
  m_loading.store(false, std::memory_order_release);
  m_loadProgress.store(0, std::memory_order_release);
}

void Factory::UpdateGroup(ObjectGroup& group, float dt) {
  // Updates may add objects to this group: walk the ids present when the pass began, so
  // objects created during a pass first update in the next one.
  SnapshotIds(group, m_passIds);
  const bool paused = g_engine && g_engine->IsPaused();
  for (size_t i = 0; i < m_passIds.size(); ++i) {
    auto it = group.find(m_passIds[i]);
    if (it == group.end()) continue;
    GameObject* object = it->second;
    if (object->IsMarkedForDeletion()) {
      if (!object->IsDestroyed()) {
        object->Destroy();
        m_destroyedObjects.insert(object);
      }
    } else if (!paused || object->UpdatesWhenPaused()) {
      object->Update(dt);
    }
  }
}

void Factory::Update(float dt) {
  if (IsLoaded()) HandOverLoadedScene();
  FreeDestroyedObjects();
  // Groups are never removed during a pass; updates may add objects but not groups.
  for (auto& [groupName, objects] : *m_current) UpdateGroup(objects, dt);
}

}  // namespace Tenvik
