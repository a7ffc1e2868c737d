#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/System.h"
#include "objects/GameObject.h"

namespace Tenvik {

// Owns every live game object. Objects live in named groups of two tables: the current one,
// updated and drawn, and the pending one, which the scene loader fills on its own thread.
class Factory : public System {
 public:
  using ObjectGroup = std::map<int, GameObject*>;   // by id: update order is creation order
  using ObjectTable = std::map<std::string, ObjectGroup>;

  Factory();
  ~Factory() override;

  void CreateObjectGroup(const std::string& name);
  // False when the object's group does not exist (reported); the object is then the caller's.
  bool AddObject(GameObject* object, bool toPending);
  GameObject* NewObject();
  GameObject* CreateTemplate(const std::string& path);
  GameObject* CreateObject(const std::string& path);
  GameObject* CreateAndInitialize(const std::string& path);
  GameObject* FindObject(const std::string& name, const std::string& group = "");
  std::map<int, GameObject*> FindObjectsByName(const std::string& name);
  // The object of this id in the current table, unless it is gone or destroyed: records kept
  // across frames hold ids, never pointers.
  GameObject* FindLiveObject(int id);
  ObjectGroup& GetObjectGroup(const std::string& name);
  void DestroyAllExcept(const std::vector<std::string>& keptGroups);
  void DestroyAll();
  void DestroyObject(GameObject* object);

  void Update(float dt) override;
  std::string GetName() override { return "Factory"; }

  // Shared with the scene loader thread.
  void SetLoading(bool loading) { m_loading.store(loading, std::memory_order_release); }
  bool IsLoading() const { return m_loading.load(std::memory_order_acquire); }
  // The loader's last write: everything it wrote before is visible once this is seen.
  void SetLoaded(bool loaded) { m_loaded.store(loaded, std::memory_order_release); }
  bool IsLoaded() const { return m_loaded.load(std::memory_order_acquire); }
  void SetLoadProgress(float progress) { m_loadProgress.store(progress, std::memory_order_release); }
  float GetLoadProgress() const { return m_loadProgress.load(std::memory_order_acquire); }

  // What the hand-over of a loaded scene does besides swapping the tables; set by the systems
  // that own those steps (the scene manager, graphics, sound).
  struct HandOverHooks {
    std::function<void()> destroyLoaderThread;
    std::function<bool()> isSwitchingToMainMenu;
    std::function<void()> loadMainMenuResources;
    std::function<void()> finishLoading;
  };
  void SetHandOverHooks(HandOverHooks hooks) { m_hooks = std::move(hooks); }
  const HandOverHooks& GetHandOverHooks() const { return m_hooks; }

  ObjectTable& CurrentTable() { return *m_current; }
  ObjectTable& PendingTable() { return *m_pending; }
  int GetLastId() const { return m_lastId.load(); }

 private:
  void HandOverLoadedScene();
  void FreeDestroyedObjects();
  void UpdateGroup(ObjectGroup& group, float dt);
  void InitializeGroup(ObjectGroup& group);
  bool InsertInto(ObjectTable& table, GameObject* object);
  static void SnapshotIds(const ObjectGroup& group, std::vector<int>& ids);
  static bool Holds(const ObjectGroup& group, const GameObject* object);
  bool RemoveFromTables(GameObject* object);
  // Once the loader is done with it: forget "ui" objects freed while it filled the table.
  void DropFreedUiObjectsFromPending();

  ObjectTable m_tableA;
  ObjectTable m_tableB;
  ObjectTable* m_current = &m_tableA;
  ObjectTable* m_pending = &m_tableB;
  std::atomic<int> m_lastId{0};
  std::atomic<bool> m_loaded{false};
  std::atomic<bool> m_loading{false};
  std::atomic<float> m_loadProgress{0};
  std::set<GameObject*> m_destroyedObjects;
  // "ui" objects the loader put into the pending table; they join the other table at hand-over
  std::vector<GameObject*> m_pendingUiObjects;
  // "ui" objects the main thread made during a load; they join the loaded table at hand-over
  std::vector<GameObject*> m_uiObjectsAwaitingHandOver;
  // ids of "ui" objects freed during a load; the loaded table drops them at hand-over
  std::vector<int> m_uiIdsLeavingAtHandOver;
  std::vector<int> m_passIds;  // reused by each pass so that updates allocate nothing
  bool m_mainMenuResourcesLoaded = false;
  HandOverHooks m_hooks;
};

extern Factory* g_factory;

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::Factory)
