// The game application system: every menu command, the pause and back keys, the main-menu
// script and the picture menus, with the game's own systems, menus and Resources.
#include <gtest/gtest.h>

#include <functional>

#include "audio/SoundSystem.h"
#include "engine/IniFile.h"
#include "flow/GameStateManager.h"
#include "game/KAVRO.h"
#include "game/ResolutionMenu.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "input/KeyCode.h"
#include "objects/Factory.h"
#include "tests/ui/GameFixture.h"
#include "ui/HorizontalList.h"
#include "ui/UserInterface.h"

namespace Tenvik::Testing {
namespace {

IniFile Config(const std::string& path) { return IniFile(path); }

// One row of the command table. The test starts at scene, pushes menus on top of whatever the
// scene opened itself, sends element, and hands over to check.
struct CommandCase {
  const char* what;
  const char* scene;          // where the command is given
  std::vector<const char*> menus;  // pushed first, bottom first
  const char* element;
  // Chooses the message sent for element: CheckBoxChanged through Toggle when true, ButtonPressed
  // through Press when false.
  bool checkBox;
  // Runs after the command; the fixture has run no frame since.
  std::function<void(GameFixture&)> check;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.what; }

// The using declarations make the fixture's protected helpers public, because the checks in
// kCommands are lambdas outside the class and could not call them otherwise.
class KavroCommand : public GameFixture, public ::testing::WithParamInterface<CommandCase> {
 public:
  using GameFixture::ConfigPath;
  using GameFixture::Frames;
  using GameFixture::FramesUntilScene;
  using GameFixture::LiveObjects;
  using GameFixture::Scene;
  using GameFixture::TopMenu;
  using GameFixture::Toggle;
};

// The cast holds because these checks are run by KavroCommand tests alone. The depth counts the
// whole stack, including the main_menu that the MainMenu scene opens: options_menu pushed over it
// gives 2, and resolution_menu over that gives 3.
void ExpectTop(GameFixture& f, const char* menu, std::size_t depth) {
  auto& test = static_cast<KavroCommand&>(f);
  EXPECT_EQ(test.TopMenu(), menu);
  EXPECT_EQ(g_userInterface->GetMenuStack().size(), depth);
}

// Call this before any frame has run after the command, since it first expects the transition to
// be under way and the game unpaused. Only then does it run frames until the scene has arrived.
// The menus must be gone already, except that main_menu may still be on top.
void ExpectScene(GameFixture& f, const char* scene) {
  auto& test = static_cast<KavroCommand&>(f);
  EXPECT_TRUE(g_userInterface->GetMenuStack().empty() || test.TopMenu() == "main_menu");
  EXPECT_TRUE(g_gameStateManager->IsTransitioning());
  EXPECT_FALSE(g_engine->IsPaused());
  ASSERT_TRUE(test.FramesUntilScene(scene)) << test.Scene();
}

TEST_P(KavroCommand, ChangesWhatItMust) {
  const CommandCase& c = GetParam();
  // The saved level differs from the fixture's default and from every scene the table starts in,
  // so a check can tell a saved level that was read or rewritten from one that merely matched.
  Start(c.scene, "07_Crabs");
  // No frame runs between these pushes and the command, so commands have to work without waiting
  // for a menu to fade in.
  for (const char* menu : c.menus) g_userInterface->PushMenu(menu);
  if (c.checkBox) Toggle(c.element);
  else Press(c.element);
  c.check(*this);
  // The streamed text is evaluated only when the expectation fails, which means there is at least
  // one box, so index 0 exists.
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
}

const CommandCase kCommands[] = {
    {"new game", "MainMenu", {}, "button_new_game", false,
     [](GameFixture& f) {
       // The save goes from 07_Crabs to 01_Above as soon as the command is handled, before the new
       // scene has loaded.
       EXPECT_EQ(Config(static_cast<KavroCommand&>(f).ConfigPath()).GetString("Game", "currentLevel", ""), "01_Above");
       ExpectScene(f, "01_Above");
       EXPECT_TRUE(g_userInterface->GetMenuStack().empty());
     }},
    {"continue", "MainMenu", {}, "button_load_game", false,
     [](GameFixture& f) {
       // The target comes from currentLevel in config.ini, which Start set to 07_Crabs.
       ExpectScene(f, "07_Crabs");
       EXPECT_TRUE(g_userInterface->GetMenuStack().empty());
     }},
    {"quit", "MainMenu", {"quit_game_confirmation_menu"}, "button_quit_game", false,
     [](GameFixture&) { EXPECT_FALSE(g_engine->IsRunning()); }},
    {"options", "MainMenu", {}, "button_options", false,
     [](GameFixture& f) { ExpectTop(f, "options_menu", 2); }},
    {"back", "MainMenu", {"options_menu"}, "button_back", false,
     [](GameFixture& f) { ExpectTop(f, "main_menu", 1); }},
    {"how to play", "03_TurtleIntro", {"pause_menu"}, "button_how_to_play", false,
     [](GameFixture& f) {
       // A level opens no menu of its own, so the depth of 2 is pause_menu plus this one.
       ExpectTop(f, "how to play menu", 2);
       // The picture is made as the menu is pushed, so it exists before any frame has run.
       EXPECT_EQ(static_cast<KavroCommand&>(f).LiveObjects("how_to_play_picture"), 1);
     }},
    {"credits", "MainMenu", {}, "button_credits", false,
     [](GameFixture& f) {
       ExpectTop(f, "credits_menu", 2);
       EXPECT_EQ(static_cast<KavroCommand&>(f).LiveObjects("credits_picture"), 1);
     }},
    {"resolution", "MainMenu", {"options_menu"}, "button_resolution", false,
     [](GameFixture& f) { ExpectTop(f, "resolution_menu", 3); }},
    {"texture quality", "MainMenu", {}, "button_texture_quality", false,
     [](GameFixture& f) { ExpectTop(f, "texture_quality_menu", 2); }},
    {"texture quality high", "MainMenu", {"texture_quality_menu"},
     "button_texture_quality_high", false, [](GameFixture& f) { ExpectTop(f, "texture_quality_menu", 2); }},
    {"texture quality medium", "MainMenu", {"texture_quality_menu"},
     "button_texture_quality_medium", false, [](GameFixture& f) { ExpectTop(f, "texture_quality_menu", 2); }},
    {"texture quality low", "MainMenu", {"texture_quality_menu"},
     "button_texture_quality_low", false, [](GameFixture& f) { ExpectTop(f, "texture_quality_menu", 2); }},
    {"resume", "03_TurtleIntro", {"pause_menu"}, "button_resume_game", false,
     [](GameFixture&) {
       EXPECT_TRUE(g_userInterface->GetMenuStack().empty());
       EXPECT_FALSE(g_engine->IsPaused());
     }},
    {"restart level", "03_TurtleIntro", {"pause_menu", "pauseMenu_restart_level_confirm_menu"},
     "button_restart_level", false,
     [](GameFixture& f) {
       EXPECT_TRUE(g_userInterface->GetMenuStack().empty());
       ExpectScene(f, "03_TurtleIntro");
       // Start saved 07_Crabs, so this shows that the save now names the level being played.
       EXPECT_EQ(Config(static_cast<KavroCommand&>(f).ConfigPath()).GetString("Game", "currentLevel", ""),
                 "03_TurtleIntro");
     }},
    {"quit to main menu", "03_TurtleIntro", {"pause_menu", "pauseMenu_quit_to_main_menu_confirm_menu"},
     "button_quit_to_main_menu", false,
     [](GameFixture& f) {
       EXPECT_TRUE(g_userInterface->GetMenuStack().empty());
       // The order matters: the stack is empty when the command returns, and main_menu is back
       // only once the scene has been reached.
       ExpectScene(f, "MainMenu");
       ExpectTop(f, "main_menu", 1);
     }},
    {"an unknown button", "MainMenu", {}, "button_nothing", false,
     [](GameFixture& f) { ExpectTop(f, "main_menu", 1); }},
    {"full screen", "MainMenu", {"options_menu"}, "toggle_fullscreen", true,
     [](GameFixture& f) {
       // Both the context and the file must have changed by the time the command returns. The file
       // is parsed afresh from disk, and the default of -1 keeps a missing key from passing as a
       // value.
       EXPECT_TRUE(g_graphics->GetContext()->IsFullscreen());
       EXPECT_EQ(Config(static_cast<KavroCommand&>(f).ConfigPath()).GetInt("Graphics", "fullscreen", -1), 1);
     }},
    {"vsync", "MainMenu", {"options_menu"}, "toggle_vsync", true,
     [](GameFixture& f) {
       EXPECT_TRUE(g_graphics->GetContext()->IsVSync());
       EXPECT_EQ(Config(static_cast<KavroCommand&>(f).ConfigPath()).GetInt("Graphics", "vsync", -1), 1);
     }},
    {"mute", "MainMenu", {"options_menu"}, "toggle_mute", true,
     [](GameFixture& f) {
       ASSERT_NE(g_soundSystem, nullptr);
       // On a machine where sound could not start, the muted state is not required here; the
       // second toggle must leave the sound unmuted either way.
       EXPECT_TRUE(!g_soundSystem->IsStarted() || g_soundSystem->IsMuted());
       static_cast<KavroCommand&>(f).Toggle("toggle_mute");
       EXPECT_FALSE(g_soundSystem->IsMuted());
       // Muting must leave the rest of the config as it was, the saved level included.
       EXPECT_EQ(Config(static_cast<KavroCommand&>(f).ConfigPath()).GetString("Game", "currentLevel", ""), "07_Crabs");
     }},
    {"an unknown check box", "MainMenu", {"options_menu"}, "toggle_nothing", true,
     [](GameFixture& f) {
       EXPECT_FALSE(g_graphics->GetContext()->IsFullscreen());
       EXPECT_EQ(Config(static_cast<KavroCommand&>(f).ConfigPath()).GetInt("Graphics", "fullscreen", -1), 0);
     }},
};

INSTANTIATE_TEST_SUITE_P(EveryCommand, KavroCommand, ::testing::ValuesIn(kCommands), CaseName<CommandCase>);

class KavroTest : public GameFixture {};

TEST_F(KavroTest, ApplyResolutionWritesTheChosenModeAndResizes) {
  Start("MainMenu");
  ResolutionMenu* menu = g_kavro->GetResolutionMenu();
  ASSERT_NE(menu, nullptr);
  HorizontalList* list = menu->GetList();
  ASSERT_NE(list, nullptr);
  // The items come from the mode list that Start overrides, in the same order, so a list index is
  // also a mode index. Index 0 matches the 800 x 450 the game started in.
  EXPECT_EQ(list->GetItems(), (std::vector<std::string>{"800 x 450", "1024 x 576"}));
  EXPECT_EQ(list->GetIndex(), 0);
  list->SetIndex(1);
  // Apply takes the mode the list stands on: index 1 is 1024 x 576, and those are the numbers the
  // file must hold.
  Press("button_apply_resolution");
  IniFile config(ConfigPath());
  EXPECT_EQ(config.GetInt("Resolution", "width", 0), 1024);
  EXPECT_EQ(config.GetInt("Resolution", "height", 0), 576);
  EXPECT_EQ(g_graphics->GetCurrentModeIndex(), 1u);
  // The config and mode index are checked straight after the command, but the back buffer is read
  // only after two frames have let the window's new size come through.
  Frames(2);
  unsigned int width = 0, height = 0;
  g_graphics->GetContext()->GetBackBufferSize(width, height);
  EXPECT_EQ(width, 1024u);
  EXPECT_EQ(height, 576u);
}

TEST_F(KavroTest, ApplyingAModeOutsideTheListChangesNothing) {
  Start("MainMenu");
  // Comparing the whole text catches a change to any key, not just to width and height.
  const std::string before = ReadFile(ConfigPath());
  // With two modes the valid indices are 0 and 1, so this tries both sides of the range: just
  // below it, the first index past the end, and one far beyond.
  for (int index : {-1, -2, 2, 1000}) {
    g_kavro->ApplyDisplayMode(index);
    EXPECT_EQ(ReadFile(ConfigPath()), before) << index;
    EXPECT_EQ(g_graphics->GetCurrentModeIndex(), 0u) << index;
  }
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(KavroTest, TogglingFullScreenTwiceEndsAsItBegan) {
  Start("MainMenu");
  const std::string before = ReadFile(ConfigPath());
  Toggle("toggle_fullscreen");
  EXPECT_TRUE(g_graphics->GetContext()->IsFullscreen());
  Frames(2);
  Toggle("toggle_fullscreen");
  EXPECT_FALSE(g_graphics->GetContext()->IsFullscreen());
  // The file must match to the byte, so the second toggle has to put the old value back without
  // reordering or adding anything.
  EXPECT_EQ(ReadFile(ConfigPath()), before);
}

// Escape takes one menu off per press, and the game stays paused for as long as pause_menu is
// anywhere on the stack.
TEST_F(KavroTest, EscapeOpensAndClosesThePauseMenuAndBacksOutOfItsSubMenusFirst) {
  Start("03_TurtleIntro");
  PressKey(Key::Escape);
  EXPECT_EQ(TopMenu(), "pause_menu");
  EXPECT_TRUE(g_engine->IsPaused());
  FramesUntilActive();
  Press("button_options");
  EXPECT_EQ(TopMenu(), "options_menu");
  EXPECT_TRUE(g_engine->IsPaused());  // still paused under the options
  PressKey(Key::P);  // P is no back key
  EXPECT_EQ(TopMenu(), "options_menu");
  PressKey(Key::Escape);
  EXPECT_EQ(TopMenu(), "pause_menu");
  EXPECT_TRUE(g_engine->IsPaused());
  // Uncovering a menu starts its fade again, so being on top does not yet mean that it takes
  // input.
  EXPECT_FALSE(g_userInterface->GetTopMenu()->IsActive());
  FramesUntilActive();  // active again once faded in
  // Backspace acts like Escape here: it closes the pause menu, which empties the stack and resumes
  // the game.
  PressKey(Key::Backspace);
  EXPECT_TRUE(g_userInterface->GetMenuStack().empty());
  EXPECT_FALSE(g_engine->IsPaused());
}

TEST_F(KavroTest, POpensAndClosesThePauseMenuEvenWhileItFadesIn) {
  Start("03_TurtleIntro");
  PressKey(Key::P);
  EXPECT_EQ(TopMenu(), "pause_menu");
  // There is deliberately no FramesUntilActive before this press: the key has to work on a menu
  // that is not active yet.
  PressKey(Key::P);
  EXPECT_TRUE(g_userInterface->GetMenuStack().empty());
  EXPECT_FALSE(g_engine->IsPaused());
  PressKey(Key::P);
  // A stack of exactly one shows that the earlier close left nothing behind and that one press
  // opened one menu.
  EXPECT_EQ(g_userInterface->GetMenuStack().size(), 1u);
}

TEST_F(KavroTest, InTheMainMenuThePauseKeysOnlyBackOutOfSubMenus) {
  Start("MainMenu");
  EXPECT_EQ(TopMenu(), "main_menu");
  // main_menu is the bottom of the stack in this scene, and none of the three keys may pop it or
  // pause the game.
  for (int key : {Key::P, Key::Escape, Key::Backspace}) PressKey(key);
  EXPECT_EQ(TopMenu(), "main_menu");
  EXPECT_FALSE(g_engine->IsPaused());
  Press("button_options");
  // P toggles the pause menu but is no back key, so options_menu stays until Escape is pressed.
  PressKey(Key::P);
  EXPECT_EQ(TopMenu(), "options_menu");
  PressKey(Key::Escape);
  EXPECT_EQ(TopMenu(), "main_menu");
  PressKey(Key::Escape);
  EXPECT_EQ(TopMenu(), "main_menu");
}

TEST_F(KavroTest, KeysDuringASceneTransitionOpenNoMenu) {
  Start("03_TurtleIntro");
  PressKey(Key::Escape);
  // The restart closes the menus and begins a transition at once, so the presses below start with
  // an empty stack.
  Press("button_restart_level");
  EXPECT_TRUE(g_userInterface->GetMenuStack().empty());
  // Even turns press Escape and odd ones P; at two frames a press, the keys are spread over twenty
  // frames.
  for (int i = 0; i < 10; ++i) PressKey(i % 2 ? Key::P : Key::Escape);
  EXPECT_TRUE(g_userInterface->GetMenuStack().empty());
  EXPECT_FALSE(g_engine->IsPaused());
  ASSERT_TRUE(FramesUntilScene("03_TurtleIntro"));
  // The block ends with the transition: the same key opens the pause menu again once the level is
  // back.
  PressKey(Key::Escape);
  EXPECT_EQ(TopMenu(), "pause_menu");
}

TEST_F(KavroTest, ThePauseMenuHoldsTheGameWhileItIsOnTheStack) {
  Start("03_TurtleIntro");
  Press("button_nothing");
  PressKey(Key::Escape);
  EXPECT_TRUE(g_engine->IsPaused());
  Press("button_how_to_play");
  EXPECT_TRUE(g_engine->IsPaused());
  // Menus are removed through the interface here, with no key or button, to show that the pause
  // follows the stack: popping the picture menu leaves pause_menu and the pause, while closing all
  // menus lifts it.
  g_userInterface->PopMenu();
  EXPECT_TRUE(g_engine->IsPaused());
  g_userInterface->CloseAllMenus();
  EXPECT_FALSE(g_engine->IsPaused());
}

TEST_F(KavroTest, ThePictureMenusNeverTouchTheirPictureAfterItGoes) {
  Start("MainMenu");
  // Even rounds open the credits and odd ones how to play. Every third round runs a frame before
  // the pop, so each picture is destroyed both before its first frame (rounds 1 and 2) and after
  // it (rounds 0 and 3).
  for (int round = 0; round < 50; ++round) {
    Press(round % 2 ? "button_how_to_play" : "button_credits");
    if (round % 3 == 0) Frame();
    g_userInterface->PopMenu();
  }
  Press("button_how_to_play");
  Frames(3);
  g_userInterface->CloseAllMenus();  // with the picture on top, mid fade
  // Enough frames for a fade still holding on to the picture to run on after it is gone, and for
  // the factory to drop the object.
  Frames(25);
  EXPECT_EQ(LiveObjects("how_to_play_picture"), 0);
  EXPECT_EQ(LiveObjects("credits_picture"), 0);
  // Stricter than a live count of 0, because this search would also return objects that are
  // destroyed but not yet removed.
  EXPECT_TRUE(g_factory->FindObjectsByName("how_to_play_picture").empty());
  Press("button_how_to_play");  // pushing again makes a new one, faded in
  Frames(25);
  ASSERT_EQ(LiveObjects("how_to_play_picture"), 1);
  // The fade has to land on exactly 1, not merely come close to it.
  EXPECT_EQ(g_factory->FindObject("how_to_play_picture")->GetComponent<Sprite>("Sprite")->GetColor().a, 1.0f);
}

// Press would deliver its message between frames. Real keys make the button act inside the object
// update, so pictures are created and destroyed while that update is going through the objects.
TEST_F(KavroTest, PicturesMadeAndDestroyedByButtonsInTheObjectUpdateAreSafe) {
  Start("MainMenu");
  // Keys can move the focus during a fade, but Enter needs an active menu, hence the wait here and
  // after each push and pop.
  FramesUntilActive();
  PressKey(Key::Down);
  PressKey(Key::Down);  // How to Play
  for (int round = 0; round < 4; ++round) {
    PressKey(Key::Enter);  // the button pushes the menu, which makes its picture, in the pass
    ASSERT_EQ(TopMenu(), "how to play menu");
    EXPECT_EQ(LiveObjects("how_to_play_picture"), 1);
    FramesUntilActive();
    PressKey(Key::Enter);  // Back: the picture goes, in the pass
    EXPECT_EQ(TopMenu(), "main_menu");
    EXPECT_EQ(LiveObjects("how_to_play_picture"), 0);
    FramesUntilActive();
  }
  // One more frame lets the factory remove the last destroyed picture, so that even the unfiltered
  // search comes back empty.
  Frame();
  EXPECT_TRUE(g_factory->FindObjectsByName("how_to_play_picture").empty());
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(KavroTest, TheMainMenuSceneShowsItsPicturesOnceEachVisitAndHidesThemAfter) {
  Start("MainMenu");
  // An object that does not exist counts as not shown, so a false result alone does not tell
  // hidden from destroyed.
  auto shown = [](const char* name) {
    GameObject* object = g_factory->FindObject(name);
    return object && object->GetComponent<Sprite>("Sprite")->IsVisible();
  };
  EXPECT_TRUE(shown("main_menu_background"));
  EXPECT_TRUE(shown("game_logo"));
  EXPECT_EQ(TopMenu(), "main_menu");
  // The camera is moved away on purpose: one frame in the main menu must bring it back to the
  // origin at zoom 1.
  g_graphics->m_camera.MoveTo(300, 40);
  g_graphics->m_camera.SetZoom(2);
  Frame();
  EXPECT_EQ(g_graphics->m_camera.GetPosition(), Vec2(0, 0));
  EXPECT_EQ(g_graphics->m_camera.GetZoom(), 1.0f);

  Press("button_new_game");
  ASSERT_TRUE(FramesUntilScene("01_Above"));
  EXPECT_FALSE(shown("main_menu_background"));
  EXPECT_FALSE(shown("game_logo"));
  // Together with the false results above, this shows that the logo is hidden and still alive.
  EXPECT_EQ(LiveObjects("game_logo"), 1);  // they outlive the scene

  PressKey(Key::Escape);
  Press("button_quit_to_main_menu");
  ASSERT_TRUE(FramesUntilScene("MainMenu"));
  Frame();
  EXPECT_TRUE(shown("main_menu_background"));
  // The second visit has to show the pictures kept from the first; a count of 2 would mean that it
  // made new ones.
  EXPECT_EQ(LiveObjects("main_menu_background"), 1);
  EXPECT_EQ(LiveObjects("game_logo"), 1);
  // This search includes destroyed objects, so it also rules out a second logo that was made and
  // is waiting for removal.
  EXPECT_EQ(g_factory->FindObjectsByName("game_logo").size(), 1u);
  EXPECT_EQ(TopMenu(), "main_menu");
}

}  // namespace
}  // namespace Tenvik::Testing
