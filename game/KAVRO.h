#pragma once
#include <string>

#include "engine/System.h"

namespace Tenvik {

class CreditsMenu;
class HowToPlayMenu;
class MainMenu;
class OptionsMenu;
class PauseMenu;
class ResolutionMenu;
class TextureQualityMenu;

// The game's own system, added last: it creates the object groups, the menus and the scene
// list, opens and closes the pause menu with its keys, backs out of menus, and carries out
// what the menus' buttons and check boxes ask for.
class KAVRO : public System {
 public:
  // startScene: the scene to enter first instead of the first of the story ("" for that).
  explicit KAVRO(std::string startScene = "");
  ~KAVRO() override;
  KAVRO(const KAVRO&) = delete;
  KAVRO& operator=(const KAVRO&) = delete;

  // False when the start scene is not one of the game's.
  bool Initialize() override;
  // The pause and back keys.
  void Update(float dt) override;
  // The menus' buttons (type 20) and check boxes (type 21).
  void HandleMessage(Message& message) override;
  std::string GetName() override { return "KAVRO"; }

  ResolutionMenu* GetResolutionMenu() const { return m_resolutionMenu; }

  // What the buttons do, each by its element's name.
  void StartNewGame();
  void ContinueSavedGame();
  void QuitGame();
  void PushOptions();
  void Back();
  void ResumeGame();
  void RestartLevel();
  void PushHowToPlay();
  void PushCredits();
  void QuitToMainMenu();
  void PushTextureQuality();
  void PushResolution();
  void ApplyResolution();
  // Writes the mode's size to config.ini and switches to it; an index outside the graphics
  // system's mode list changes nothing.
  void ApplyDisplayMode(int index);
  // What the check boxes do; the box's own value is not used.
  void ToggleFullscreen();
  void ToggleVSync();
  void ToggleMute();

 private:
  void CreateMenus();
  void OnButtonPressed(const std::string& name);
  void OnCheckBoxChanged(const std::string& name);
  std::string ConfigPath() const;

  std::string m_startScene;
  MainMenu* m_mainMenu = nullptr;
  PauseMenu* m_pauseMenu = nullptr;
  OptionsMenu* m_optionsMenu = nullptr;
  HowToPlayMenu* m_howToPlayMenu = nullptr;
  TextureQualityMenu* m_textureQualityMenu = nullptr;
  ResolutionMenu* m_resolutionMenu = nullptr;
  CreditsMenu* m_creditsMenu = nullptr;
};

extern KAVRO* g_kavro;

}  // namespace Tenvik
