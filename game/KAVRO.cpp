/*
 * Connects the menus to the rest of the game. Initialize sets up object groups, menus and scenes
 * in that order. After that, Update turns key presses into menu pushes and pops, while
 * HandleMessage looks up the name of a pressed button or changed check box in a command table and
 * runs the matching method. Those methods act through the global systems and mostly do nothing
 * when the one they need is absent.
 */
#include "game/KAVRO.h"

#include "audio/SoundSystem.h"
#include "engine/Engine.h"
#include "engine/FatalError.h"
#include "engine/IniFile.h"
#include "flow/GameStateManager.h"
#include "game/CreditsMenu.h"
#include "game/HowToPlayMenu.h"
#include "game/MainMenu.h"
#include "game/MenuNames.h"
#include "game/OptionsMenu.h"
#include "game/PauseMenu.h"
#include "game/ResolutionMenu.h"
#include "game/StoryScenes.h"
#include "game/TextureQualityMenu.h"
#include "graphics/Graphics.h"
#include "input/Input.h"
#include "input/KeyCode.h"
#include "objects/Factory.h"
#include "ui/ButtonPressed.h"
#include "ui/CheckBoxChanged.h"
#include "ui/UserInterface.h"

namespace Tenvik {

// Set by the constructor and cleared by the destructor; at most one instance may exist at a time.
KAVRO* g_kavro = nullptr;

namespace {

// Ties an element's name to the method it runs. The name must equal the one the message carries,
// character for character.
struct Command {
  const char* elementName;
  void (KAVRO::*action)();
};

// Buttons not listed (the texture qualities among them) do nothing.
constexpr Command kButtonCommands[] = {
    {"button_new_game", &KAVRO::StartNewGame},
    {"button_load_game", &KAVRO::ContinueSavedGame},
    {"button_quit_game", &KAVRO::QuitGame},
    {"button_options", &KAVRO::PushOptions},
    {"button_back", &KAVRO::Back},
    {"button_resume_game", &KAVRO::ResumeGame},
    {"button_restart_level", &KAVRO::RestartLevel},
    {"button_how_to_play", &KAVRO::PushHowToPlay},
    {"button_credits", &KAVRO::PushCredits},
    {"button_quit_to_main_menu", &KAVRO::QuitToMainMenu},
    {"button_texture_quality", &KAVRO::PushTextureQuality},
    {"button_resolution", &KAVRO::PushResolution},
    {"button_apply_resolution", &KAVRO::ApplyResolution},
};

constexpr Command kCheckBoxCommands[] = {
    {"toggle_fullscreen", &KAVRO::ToggleFullscreen},
    {"toggle_vsync", &KAVRO::ToggleVSync},
    {"toggle_mute", &KAVRO::ToggleMute},
};

// Searches the table in order and runs the first match; an unknown name falls through without
// effect. N is deduced from the array, so a table can grow without a separate count.
template <std::size_t N>
void Run(KAVRO& system, const Command (&commands)[N], const std::string& name) {
  for (const Command& command : commands)
    if (name == command.elementName) {
      (system.*command.action)();
      return;
    }
}

void Push(const char* menu) {
  if (g_userInterface) g_userInterface->PushMenu(menu);
}

void CloseAllMenus() {
  if (g_userInterface) g_userInterface->CloseAllMenus();
}

// Null without a graphics system, so callers must test the result.
GraphicsContext* Context() { return g_graphics ? g_graphics->GetContext() : nullptr; }

}  // namespace

KAVRO::KAVRO(std::string startScene) : m_startScene(std::move(startScene)) {
  FatalErrorIf(g_kavro != nullptr, "There already exists a game application system");
  g_kavro = this;
}

KAVRO::~KAVRO() {
  // Clears the global only if it points to this instance.
  if (g_kavro == this) g_kavro = nullptr;
}

// The story scenes are registered before the start scene is entered, since it has to be one of
// them. An empty name skips StartAtScene and succeeds. Without a state manager the result is true
// even if a start scene was given.
bool KAVRO::Initialize() {
  if (g_factory) CreateObjectGroups(*g_factory);
  CreateMenus();
  if (!g_gameStateManager) return true;
  RegisterStoryScenes(*g_gameStateManager);
  return m_startScene.empty() || StartAtScene(*g_gameStateManager, m_startScene);
}

// Without a user interface every menu pointer stays null, which is why later uses test them first.
void KAVRO::CreateMenus() {
  if (!g_userInterface) return;
  // The menus register themselves; the user interface owns them.
  m_mainMenu = new MainMenu();
  m_pauseMenu = new PauseMenu();
  m_optionsMenu = new OptionsMenu();
  m_howToPlayMenu = new HowToPlayMenu();
  m_textureQualityMenu = new TextureQualityMenu();
  m_resolutionMenu = new ResolutionMenu();
  m_creditsMenu = new CreditsMenu();
}

void KAVRO::Update(float /*dt*/) {
  if (!g_gameStateManager || !g_gameStateManager->GetCurrentState() || !g_input ||
      !g_userInterface || !g_engine)
    return;
  // Nothing while a scene fades out or loads: the menus it would open belong to no scene yet.
  if (g_gameStateManager->IsTransitioning() || (g_factory && g_factory->IsLoading())) return;
  // Escape and Backspace both pause and go back; P only pauses or resumes.
  const bool back = g_input->IsKeyTriggered(Key::Escape) || g_input->IsKeyTriggered(Key::Backspace);
  const bool pause = back || g_input->IsKeyTriggered(Key::P);
  if (pause && GameStateManager::IsLevel(g_gameStateManager->GetCurrentSceneName())) {
    if (!g_engine->IsPaused()) {
      // The pause menu pauses the game itself.
      Push(MenuName::kPause);
      g_userInterface->PlayPauseOpenSound();
      // Returning here keeps the same key press from reaching the pop at the end, which would
      // close the menu just opened.
      return;
    }
    // Closes the pause menu only when it is on top. With the options open above it, P does
    // nothing, while Escape goes on to the code below and closes the options; a second Escape then
    // closes the pause menu.
    if (m_pauseMenu && g_userInterface->GetTopMenu() == m_pauseMenu) {
      g_userInterface->PopMenu();
      return;
    }
  }
  const Menu* top = g_userInterface->GetTopMenu();
  // The main menu is excluded, so the back keys cannot leave the title screen without its menu.
  if (back && top && top->GetName() != MenuName::kMain) g_userInterface->PopMenu();
}

// The type selects the branch and the cast then confirms the class, so a message whose type and
// class disagree is ignored.
void KAVRO::HandleMessage(Message& message) {
  if (message.type == MessageType::ButtonPressed) {
    if (auto* pressed = dynamic_cast<ButtonPressed*>(&message)) OnButtonPressed(pressed->elementName);
  } else if (message.type == MessageType::CheckBoxChanged) {
    if (auto* changed = dynamic_cast<CheckBoxChanged*>(&message)) OnCheckBoxChanged(changed->elementName);
  }
}

void KAVRO::OnButtonPressed(const std::string& name) { Run(*this, kButtonCommands, name); }

void KAVRO::OnCheckBoxChanged(const std::string& name) { Run(*this, kCheckBoxCommands, name); }

// Menus are closed before the scene change is asked for, so none of them stays open over the next
// scene. The other methods that change scene keep the same order.
void KAVRO::StartNewGame() {
  CloseAllMenus();
  if (g_gameStateManager) g_gameStateManager->GoToNextScene();
}

void KAVRO::ContinueSavedGame() {
  CloseAllMenus();
  if (g_gameStateManager) g_gameStateManager->LoadSavedScene();
}

// Only sends the request to the systems; HandleMessage in this class does not react to it.
void KAVRO::QuitGame() {
  Message quit(MessageType::Quit);
  if (g_engine) g_engine->SendSystemMessage(quit);
}

void KAVRO::PushOptions() { Push(MenuName::kOptions); }

void KAVRO::Back() {
  if (g_userInterface) g_userInterface->PopMenu();
}

void KAVRO::ResumeGame() { CloseAllMenus(); }

// Switches to the scene that is already current, by its own name.
void KAVRO::RestartLevel() {
  CloseAllMenus();
  if (g_gameStateManager) g_gameStateManager->SwitchToScene(g_gameStateManager->GetCurrentSceneName());
}

void KAVRO::PushHowToPlay() { Push(MenuName::kHowToPlay); }

void KAVRO::PushCredits() { Push(MenuName::kCredits); }

void KAVRO::QuitToMainMenu() {
  CloseAllMenus();
  if (g_gameStateManager) g_gameStateManager->SwitchToScene("MainMenu");
}

void KAVRO::PushTextureQuality() { Push(MenuName::kTextureQuality); }

void KAVRO::PushResolution() { Push(MenuName::kResolution); }

// The selected index is passed on unchecked, because ApplyDisplayMode rejects one that is out of
// range.
void KAVRO::ApplyResolution() {
  if (m_resolutionMenu) ApplyDisplayMode(m_resolutionMenu->GetSelectedIndex());
}

void KAVRO::ApplyDisplayMode(int index) {
  if (!g_graphics) return;
  const auto& modes = g_graphics->GetDisplayModes();
  // No choice, or one the mode list does not hold, changes nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= modes.size()) return;
  const DisplayMode mode = modes[static_cast<std::size_t>(index)];
  IniFile config(ConfigPath());
  // Stores the size rather than the index, so the saved choice does not depend on the order of the
  // mode list.
  config.SetInt("Resolution", "width", static_cast<int>(mode.width));
  config.SetInt("Resolution", "height", static_cast<int>(mode.height));
  g_graphics->SetResolution(static_cast<unsigned int>(index), false);
}

void KAVRO::ToggleFullscreen() {
  GraphicsContext* context = Context();
  if (!context) return;
  // The new state is the opposite of what the context reports now, and the same value goes to the
  // context and to config.ini, so the two agree.
  const bool fullscreen = !context->IsFullscreen();
  context->SetFullscreen(fullscreen);
  IniFile(ConfigPath()).SetInt("Graphics", "fullscreen", fullscreen ? 1 : 0);
}

void KAVRO::ToggleVSync() {
  GraphicsContext* context = Context();
  if (!context) return;
  const bool vsync = !context->IsVSync();
  context->SetVSync(vsync);
  IniFile(ConfigPath()).SetInt("Graphics", "vsync", vsync ? 1 : 0);
}

// Unlike the two toggles above, this writes nothing to config.ini.
void KAVRO::ToggleMute() {
  if (g_soundSystem) g_soundSystem->SetMute(!g_soundSystem->IsMuted());
}

// The directory path must end with a separator, as the name is appended directly. Without an
// engine the file is taken relative to the working directory.
std::string KAVRO::ConfigPath() const {
  return g_engine ? g_engine->GetResourceDirectory("Saves").fullPath + "config.ini" : "config.ini";
}

}  // namespace Tenvik
