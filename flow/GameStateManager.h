#pragma once
#include <array>
#include <memory>
#include <string>
#include <thread>

#include "engine/System.h"
#include "flow/Action.h"
#include "flow/ActionList.h"
#include "flow/Callback.h"
#include "flow/StateMachine.h"

namespace Tenvik {

class Scene;

// Owns the ordered list of scenes and switches between them with a fade through the ripple
// effect; each scene loads on a loader thread while the previous picture fades. Remembers the
// last level entered in config.ini.
class GameStateManager : public System {
 public:
  static constexpr float kTransitionDuration = 1.5f;  // each fade, out and in

  // Requests the switch to a scene once no load is running.
  class SwitchSceneAction : public Action {
   public:
    SwitchSceneAction(std::string sceneName, bool blocking);
    void Update(float dt) override;

   private:
    std::string m_sceneName;
  };

  GameStateManager();
  // Joins a running loader before the scenes and their content go.
  ~GameStateManager() override;

  bool Initialize() override;
  void Update(float dt) override;
  void HandleMessage(Message& message) override;
  std::string GetName() override { return "GameStateManager"; }

  // The first state added becomes the current one; the order added is the order of play.
  void AddState(State* state);
  State* GetCurrentState() const;
  std::string GetCurrentSceneName() const;
  bool IsTransitioning() const { return m_transitioning; }
  // Fades out, switches, fades in. A level name is saved even when the call is ignored
  // because a fade-out is already running.
  void SwitchToScene(const std::string& name);
  void GoToNextScene();
  void LoadSavedScene();
  void FadeIn();
  std::string GetNextSceneName() const;
  void DestroyLoaderThread();
  // Before the first update: start at the named scene instead of the first one.
  bool SetStartScene(const std::string& name);

  // The scenes that are not levels: never saved as the level reached, and their loads show no
  // loading indicator. Entering the main menu the first time loads every texture.
  static constexpr const char* kMainMenuScene = "MainMenu";
  static constexpr std::array<const char*, 3> kNonLevelScenes = {"StrathelSplash", "GameSplash",
                                                                 kMainMenuScene};
  static bool IsLevel(const std::string& sceneName);
  static constexpr const char* kNoNextScene = "sorry, no next scene";

  // Used by the transition actions.
  void RequestSwitch(const std::string& name);
  void SetTransitioning(bool transitioning) { m_transitioning = transitioning; }
  void SetRippleParameters(float amplitude, float frequency, float speed);
  void SetPostEffect(const std::string& effect);
  float GetSceneOpacity();
  float GetRippleAmplitude();
  float GetRippleFrequency();
  float GetRippleSpeed();
  const std::string& GetPostEffect();

  // Used by scenes: joins the previous loader, then starts one that loads the scene.
  void StartLoaderThread(Scene* scene);
  StateMachine* GetStateMachine() { return m_stateMachine.get(); }

 private:
  // What a transition animates when no graphics system runs.
  struct TransitionValues {
    float sceneAlpha = 1;
    float ripple[3] = {0.005f, 5.0f, 30.0f};
    std::string postEffect = "texture";
  };

  void LoadCurrentScene();
  void FinishLoadingScene();
  bool IsLoadingMainMenuFirst() const;
  void SetHandOverHooks();
  void SaveCurrentLevel(const std::string& name);
  float* SceneOpacityTarget();
  // Amplitude, frequency, speed.
  float* RippleTarget();
  bool IsLoading() const;

  std::unique_ptr<StateMachine> m_stateMachine;
  ActionList m_actions;
  bool m_transitioning = false;
  bool m_quitRequested = false;
  bool m_loadsEverythingFirst = false;  // started at a level: its textures load with it
  std::thread m_loader;
  std::unique_ptr<Callback> m_loaderCallback;
  Scene* m_loadingScene = nullptr;
  TransitionValues m_ownValues;
};

extern GameStateManager* g_gameStateManager;

}  // namespace Tenvik
