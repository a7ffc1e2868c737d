#include "flow/GameStateManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/FatalError.h"
#include "engine/IniFile.h"
#include "flow/MethodCallback.h"
#include "flow/NextSceneNoTween.h"
#include "flow/Scene.h"
#include "flow/SetRippleProperties.h"
#include "flow/SwitchEffect.h"
#include "flow/TweenAction.h"
#include "graphics/Graphics.h"
#include "objects/Factory.h"

namespace Tenvik {

GameStateManager* g_gameStateManager = nullptr;

namespace {

const char* const kSaveFile = "config.ini";
const char* const kSaveSection = "Game";
const char* const kSaveKey = "currentLevel";
const char* const kFirstLevel = "01_Above";

std::string SaveFilePath() {
  return g_engine->GetResourceDirectory("Saves").fullPath + kSaveFile;
}

// Through the global, like the hand-over hooks.
Graphics::SceneHooks GraphicsHooks() {
  Graphics::SceneHooks hooks;
  hooks.hidesLoadingView = [] {
    return g_gameStateManager &&
           !GameStateManager::IsLevel(g_gameStateManager->GetCurrentSceneName());
  };
  hooks.fadeIn = [] {
    if (g_gameStateManager) g_gameStateManager->FadeIn();
  };
  return hooks;
}

}  // namespace

GameStateManager::SwitchSceneAction::SwitchSceneAction(std::string sceneName, bool blocking)
    : Action(blocking), m_sceneName(std::move(sceneName)) {}

void GameStateManager::SwitchSceneAction::Update(float /*dt*/) {
  if (g_factory && g_factory->IsLoading()) return;
  if (g_gameStateManager) g_gameStateManager->RequestSwitch(m_sceneName);
  Finish();
}

GameStateManager::GameStateManager() {
  FatalErrorIf(g_gameStateManager != nullptr, "There already exists a game state manager");
  g_gameStateManager = this;
  Graphics::SetSceneHooks(GraphicsHooks());
}

GameStateManager::~GameStateManager() {
  if (m_loadingScene) m_loadingScene->CancelLoad();
  DestroyLoaderThread();
  m_actions.Clear();
  // The current scene is exited here, once, and every scene deleted. Objects of a load never
  // taken over stay in the Factory's other table, which frees them.
  m_stateMachine.reset();
  if (g_gameStateManager == this) {
    g_gameStateManager = nullptr;
    Graphics::SetSceneHooks({});
  }
}

bool GameStateManager::Initialize() {
  if (!m_stateMachine) m_stateMachine = std::make_unique<StateMachine>();
  SetHandOverHooks();
  return true;
}

void GameStateManager::SetHandOverHooks() {
  if (!g_factory) return;
  // Through the global, so a hook called after this manager is gone does nothing.
  Factory::HandOverHooks hooks;
  hooks.destroyLoaderThread = [] {
    if (g_gameStateManager) g_gameStateManager->DestroyLoaderThread();
  };
  hooks.isSwitchingToMainMenu = [] {
    return g_gameStateManager && g_gameStateManager->IsLoadingMainMenuFirst();
  };
  // Everything beyond what the splash screens need loads when the main menu is first entered.
  hooks.loadMainMenuResources = [] {
    if (g_graphics) g_graphics->LoadAllTextures();
  };
  hooks.finishLoading = [] {
    if (g_gameStateManager) g_gameStateManager->FinishLoadingScene();
  };
  g_factory->SetHandOverHooks(std::move(hooks));
}

void GameStateManager::Update(float dt) {
  // A switch requested while a load runs waits for it, so two loads never overlap; the
  // scene itself has nothing to update until its load is taken over. After a quit no new
  // load starts.
  if (m_stateMachine && !m_quitRequested && !IsLoading()) m_stateMachine->Update(dt);
  // A repeatable run waits for a load in the frame that started it, so the Factory takes it
  // over later in this same frame however fast or slow the loader ran, and no picture shows
  // a load half done.
  if (g_engine && g_engine->IsFixedStep() && m_loader.joinable()) DestroyLoaderThread();
  m_actions.Update(dt);
}

void GameStateManager::HandleMessage(Message& message) {
  if (message.type != MessageType::Quit) return;
  // Only noted: the quit may come from inside an object's update or an event dispatch, so
  // the scene is exited when this manager is destroyed at shutdown.
  m_quitRequested = true;
  if (m_loadingScene) m_loadingScene->CancelLoad();
}

void GameStateManager::AddState(State* state) {
  if (!m_stateMachine) m_stateMachine = std::make_unique<StateMachine>();
  m_stateMachine->Add(state);
}

State* GameStateManager::GetCurrentState() const {
  return m_stateMachine ? m_stateMachine->GetCurrent() : nullptr;
}

std::string GameStateManager::GetCurrentSceneName() const {
  State* current = GetCurrentState();
  return current ? current->GetName() : "";
}

bool GameStateManager::IsLevel(const std::string& sceneName) {
  return std::find(kNonLevelScenes.begin(), kNonLevelScenes.end(), sceneName) ==
         kNonLevelScenes.end();
}

void GameStateManager::SaveCurrentLevel(const std::string& name) {
  if (!g_engine) return;
  IniFile(SaveFilePath()).SetString(kSaveSection, kSaveKey, name);
}

void GameStateManager::SwitchToScene(const std::string& name) {
  if (IsLevel(name)) SaveCurrentLevel(name);
  if (m_transitioning) return;
  SetPostEffect("ripple");
  const float duration = kTransitionDuration;
  float* amplitude = &RippleTarget()[0];
  m_actions.Add(new SetRippleProperties(0.03f, 8.0f, 30.0f, false));
  m_actions.Add(new TweenAction(amplitude, 0.0f, 0.03f, duration, nullptr, false));
  m_actions.Add(new TweenAction(SceneOpacityTarget(), 1.0f, -1.0f, duration, nullptr, true));
  m_actions.Add(new SwitchSceneAction(name, true));
  m_actions.Add(new TweenAction(SceneOpacityTarget(), 0.0f, 1.0f, duration, nullptr, false));
  m_actions.Add(new TweenAction(amplitude, 0.03f, -0.03f, duration, nullptr, true));
  m_actions.Add(new SetRippleProperties(0.005f, 5.0f, 30.0f, false));
  m_actions.Add(new SwitchEffect("texture", false));
  m_transitioning = true;
}

void GameStateManager::GoToNextScene() {
  if (!m_stateMachine) return;
  if (State* next = m_stateMachine->GetNext()) SwitchToScene(next->GetName());
}

void GameStateManager::LoadSavedScene() {
  std::string level = kFirstLevel;
  if (g_engine) level = IniFile(SaveFilePath()).GetString(kSaveSection, kSaveKey, kFirstLevel);
  SwitchToScene(level);
}

void GameStateManager::FadeIn() {
  m_actions.Add(
      new TweenAction(SceneOpacityTarget(), 0.0f, 1.0f, kTransitionDuration, nullptr, true));
}

std::string GameStateManager::GetNextSceneName() const {
  State* next = m_stateMachine ? m_stateMachine->GetNext() : nullptr;
  return next ? next->GetName() : kNoNextScene;
}

void GameStateManager::RequestSwitch(const std::string& name) {
  if (m_stateMachine) m_stateMachine->RequestSwitch(name);
  m_transitioning = false;
}

bool GameStateManager::SetStartScene(const std::string& name) {
  if (!m_stateMachine || !m_stateMachine->SetFirst(name)) return false;
  m_loadsEverythingFirst = IsLevel(name);
  return true;
}

bool GameStateManager::IsLoading() const { return g_factory && g_factory->IsLoading(); }

void GameStateManager::StartLoaderThread(Scene* scene) {
  DestroyLoaderThread();
  m_loadingScene = scene;
  m_loaderCallback = std::make_unique<MethodCallback<GameStateManager>>(
      this, &GameStateManager::LoadCurrentScene);
  Callback* callback = m_loaderCallback.get();
  m_loader = std::thread([callback] { callback->Invoke(); });
}

void GameStateManager::LoadCurrentScene() {
  if (m_loadingScene) m_loadingScene->Load();
  // The last write of the load: it publishes everything written before it.
  if (g_factory) g_factory->SetLoaded(true);
}

void GameStateManager::DestroyLoaderThread() {
  // The loader has set its flag and is returning, or is cut short by a cancel: brief.
  if (m_loader.joinable()) m_loader.join();
  m_loaderCallback.reset();
}

void GameStateManager::FinishLoadingScene() {
  Scene* scene = m_loadingScene;
  m_loadingScene = nullptr;
  if (scene) scene->FinishLoading();
}

bool GameStateManager::IsLoadingMainMenuFirst() const {
  return GetCurrentSceneName() == kMainMenuScene || m_loadsEverythingFirst;
}

void GameStateManager::SetRippleParameters(float amplitude, float frequency, float speed) {
  if (g_graphics) {
    g_graphics->SetRippleParameters(amplitude, frequency, speed);
    return;
  }
  m_ownValues.ripple[0] = amplitude;
  m_ownValues.ripple[1] = frequency;
  m_ownValues.ripple[2] = speed;
}

void GameStateManager::SetPostEffect(const std::string& effect) {
  if (g_graphics) g_graphics->SetSceneShader(effect);
  else m_ownValues.postEffect = effect;
}

// The graphics system lives longer than this manager and its transition tweens.
float* GameStateManager::SceneOpacityTarget() {
  return g_graphics ? &g_graphics->m_sceneAlpha : &m_ownValues.sceneAlpha;
}

float* GameStateManager::RippleTarget() {
  return g_graphics ? g_graphics->m_rippleProperties : m_ownValues.ripple;
}

float GameStateManager::GetSceneOpacity() { return *SceneOpacityTarget(); }

float GameStateManager::GetRippleAmplitude() { return RippleTarget()[0]; }

float GameStateManager::GetRippleFrequency() { return RippleTarget()[1]; }

float GameStateManager::GetRippleSpeed() { return RippleTarget()[2]; }

const std::string& GameStateManager::GetPostEffect() {
  return g_graphics ? g_graphics->m_sceneShader : m_ownValues.postEffect;
}

}  // namespace Tenvik
