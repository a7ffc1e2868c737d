#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "flow/State.h"
#include "objects/ComponentOwner.h"

class TiXmlElement;

namespace Tenvik {

class GameObject;

// One scene of the game: a state whose content is read from "<name>.xml" of the "Scenes"
// directory on the loader thread. The file's first element holds the scene's own components
// (the level script, the tile map, ...); every further element is one game object.
class Scene : public State, public ComponentOwner {
 public:
  explicit Scene(std::string name = "");
  ~Scene() override;

  // Main thread: marks the Factory as loading and starts the loader thread.
  void Enter() override;
  // Updates the scene's components once the loaded scene has been taken over.
  void Update(float dt) override;
  // Destroys every object outside "ui" and every scene component; empties the event hub.
  void Exit() override;
  virtual MetaType* GetMeta();

  // Loader thread: reads the file into a private component set and the Factory's pending
  // table. False when the file cannot be read; the scene then stays empty.
  bool Load();
  // Main thread, once the Factory has made the loaded objects current: the components move
  // in and are initialised, then the loader's problems are reported.
  void FinishLoading();
  // Asks a running load to stop after the element it is reading.
  void CancelLoad() { m_cancelLoad.store(true, std::memory_order_relaxed); }

  bool IsTakenOver() const { return m_takenOver; }
  std::string GetFilePath() const;

 private:
  void ReadSceneComponents(TiXmlElement* element);
  void ReadObjects(TiXmlElement* first);
  void ReadGameObject(TiXmlElement* element);
  std::string NotLoaded(const std::string& reason) const;
  void ReportLoadProblems();
  void DiscardUnclaimedContent();
  void LimitCameraToTileMap();

  // Written only by the loader until the hand-over.
  ComponentMap m_loadedComponents;
  std::vector<GameObject*> m_objectsWithoutGroup;
  std::vector<std::string> m_loadWarnings;
  std::string m_loadPath;

  std::atomic<bool> m_cancelLoad{false};
  bool m_takenOver = false;
};

void RegisterSceneMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::Scene)
