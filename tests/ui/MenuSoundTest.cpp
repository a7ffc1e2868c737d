// The menus' sounds, heard: each menu sound is a tone of its own pitch in a bank the test writes,
// and the real mix is listened to frame by frame on OpenAL Soft's loopback device.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "audio/OpenALAudioLibrary.h"
#include "input/KeyCode.h"
#include "tests/support/ToneBank.h"
#include "tests/ui/GameFixture.h"
#include "tests/ui/UiFixture.h"
#include "ui/Button.h"
#include "ui/HorizontalList.h"
#include "ui/UserInterface.h"

namespace Tenvik::Testing {
namespace {

const std::vector<ToneBank::Voice> kMenuVoices = {
    {"hover", 8, false, {"menu_hover_button"}},
    {"click", 11, false, {"menu_click_button"}},
    {"back", 14, false, {"menu_back_button"}},
    {"pause", 17, false, {"pause_menu_open"}},
};
// Short one-shots keep the tests to a few frames: a tone sounds in the frame it is played and
// the next one.
constexpr int kToneFrames = 2;
// Louder than this many single voices is more than one at once.
constexpr float kMostVoices = 1.5f;

using Expected = std::map<std::string, int>;  // sound → times it starts; the others never

// What the menus sounded, frame by frame, and how loud one menu sound is in the mix.
class MenuEar {
 public:
  void Hear(OpenALAudioLibrary& audio) { heard.push_back(m_tones.Listen(audio)); }
  bool IsQuiet() const { return heard.empty() || heard.back().sounding.empty(); }
  void WriteBank(const TempDir& dir, const std::string& otherBank = "") const {
    m_tones.Write(dir, "Sounds", otherBank);
  }
  // After one hover sound was played and a frame heard.
  void TakeOneVoiceLevel() {
    m_oneVoice = Loudest({heard.back()}, "hover");
    ASSERT_GT(m_oneVoice, 0);
  }
  // Each menu sound started as often as expected, one voice at a time; the others never sounded.
  void ExpectStarts(const Expected& expected) const {
    for (const ToneBank::Voice& voice : kMenuVoices) {
      auto found = expected.find(voice.sound);
      const int starts = found == expected.end() ? 0 : found->second;
      EXPECT_EQ(Starts(heard, voice.sound), starts) << voice.sound;
      if (starts == 0) {
        EXPECT_FALSE(SoundsAnywhere(heard, voice.sound)) << voice.sound;
      }
      EXPECT_LT(Loudest(heard, voice.sound), kMostVoices * m_oneVoice) << voice.sound << " played twice at once";
    }
  }

  std::vector<Heard> heard;

 private:
  ToneBank m_tones{kMenuVoices, kToneFrames};
  float m_oneVoice = 0;
};

// A case's before (not listened to), then its action and a tone's length after it, heard:
// whatever the action played has started by then.
template <typename Fixture, typename Case>
void HearCase(Fixture& fixture, const Case& c) {
  if (c.before) c.before(fixture);
  for (int i = 0; i < 10 && !fixture.ear.IsQuiet(); ++i) fixture.Frame();
  fixture.ear.heard.clear();
  c.action(fixture);
  fixture.Frames(kToneFrames + 1);
  fixture.ear.ExpectStarts(c.expected);
}

// "menu": a button, a check box and a button, 77 units apart from (0, 150); "single": one button
// far below it; "confirm": yes and no for "menu"'s first button; "list": a list and a button.
class MenuSoundTest : public UiFixture {
 public:
  using UiFixture::Click;
  using UiFixture::Frames;
  using UiFixture::FramesUntilActive;
  using UiFixture::HoldKey;
  using UiFixture::input;
  using UiFixture::MoveMouseToScreen;
  using UiFixture::PressKey;
  using UiFixture::ui;

  void SetUp() override {
    withSound = true;
    UiFixture::SetUp();
    ear.WriteBank(dir);
    Start();
    ASSERT_NE(audio, nullptr);
    WriteButton("a.xml", "button_a");
    WriteButton("b.xml", "button_b");
    WriteCheckBox("check.xml", "toggle_check", false);
    WriteButton("yes.xml", "button_yes", "YesButton");
    WriteButton("no.xml", "button_no", "NoButton");
    WriteList("list.xml");
    menu = AddMenu("menu", {0, 150}, {{"Buttons", "a.xml"}, {"CheckBoxes", "check.xml"}, {"Buttons", "b.xml"}});
    AddMenu("single", {0, -250}, {{"Buttons", "a.xml"}});
    confirm = AddMenu("confirm", {0, 0}, {{"Buttons", "yes.xml"}, {"Buttons", "no.xml"}});
    list = AddMenu("list", {0, 0}, {{"HorizLists", "list.xml"}, {"Buttons", "a.xml"}});
    auto* resolutions = static_cast<HorizontalList*>(list->elements[0]);
    resolutions->AddItem("800 x 450");
    resolutions->AddItem("1280 x 720");
    resolutions->SetIndex(0);
    ui->PlayHoverSound();
    Frame();
    ear.TakeOneVoiceLevel();
  }

  void Frame() override {
    UiFixture::Frame();
    ear.Hear(*audio);
  }
  void Open(const std::string& name) {
    ui->PushMenu(name);
    FramesUntilActive();
  }
  // Opens "menu", holds the key down for a sample and a frame (what it does, it does then),
  // and suspends the input.
  void HoldThenSuspend(int key) {
    Open("menu");
    HoldKey(key, true);
    input->SetSuspended(true);
    Frame();
  }
  // Where "menu"'s elements stand, by index.
  static Vec2 PlaceInMenu(int index) { return {0, 150 - 77.0f * index}; }
  // The destructive button of "menu" with its confirmation.
  void MakeFirstDestructive() {
    auto* first = static_cast<Button*>(menu->elements[0]);
    first->SetDestructive(confirm);
    static_cast<Button*>(confirm->elements[0])->SetConfirmYes(first);
    static_cast<Button*>(confirm->elements[1])->SetConfirmNo();
  }

  MenuEar ear;
  TestMenu* menu = nullptr;
  TestMenu* confirm = nullptr;
  TestMenu* list = nullptr;
};

struct SoundCase {
  const char* what;
  std::function<void(MenuSoundTest&)> before;  // not listened to
  std::function<void(MenuSoundTest&)> action;
  Expected expected;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.what; }

class MenuSound : public MenuSoundTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(MenuSound, PlaysWhatItMust) {
  HearCase(*this, GetParam());
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
}

void OpenMenu(MenuSoundTest& t) { t.Open("menu"); }

// Key presses a tone apart, so that each one's sound starts on its own.
void PressKeys(MenuSoundTest& t, const std::vector<int>& keys) {
  for (int key : keys) {
    t.PressKey(key);
    t.Frames(kToneFrames - 1);
  }
}

const SoundCase kFocusCases[] = {
    {"the down key", OpenMenu, [](MenuSoundTest& t) { t.PressKey(Key::Down); },
     {{"hover", 1}}},
    {"the up key wrapping round to the last element", OpenMenu,
     [](MenuSoundTest& t) { t.PressKey(Key::Up); }, {{"hover", 1}}},
    {"three moves with the keys", OpenMenu,
     [](MenuSoundTest& t) { PressKeys(t, {Key::Down, Key::Down, Key::Up}); },
     {{"hover", 3}}},
    {"a key held down", OpenMenu,
     [](MenuSoundTest& t) {
              t.HoldKey(Key::Down, true);
       t.Frames(8);
       t.HoldKey(Key::Down, false);
     },
     {{"hover", 1}}},
    {"the mouse onto another element", OpenMenu,
     [](MenuSoundTest& t) { t.MoveMouseToScreen(MenuSoundTest::PlaceInMenu(2)); },
     {{"hover", 1}}},
    {"the mouse onto the focused element", OpenMenu,
     [](MenuSoundTest& t) { t.MoveMouseToScreen(MenuSoundTest::PlaceInMenu(0)); }, {}},
    {"the mouse moving on within the element it focused",
     [](MenuSoundTest& t) {
       OpenMenu(t);
       t.MoveMouseToScreen(MenuSoundTest::PlaceInMenu(2));
     },
     [](MenuSoundTest& t) {
              t.MoveMouseToScreen(MenuSoundTest::PlaceInMenu(2) + Vec2(60, 10));
       t.MoveMouseToScreen(MenuSoundTest::PlaceInMenu(2) + Vec2(-60, -10));
     },
     {}},
    {"the keys of a menu with one element", [](MenuSoundTest& t) { t.Open("single"); },
     [](MenuSoundTest& t) { PressKeys(t, {Key::Down, Key::Up}); }, {}},
    {"the keys with another menu over this one",
     [](MenuSoundTest& t) {
       OpenMenu(t);
       t.Open("single");
     },
     [](MenuSoundTest& t) { PressKeys(t, {Key::Down, Key::Up}); }, {}},
    // The keys move the focus while the menu fades in; only the mouse and activation wait.
    {"the keys while the menu fades in", [](MenuSoundTest& t) { t.ui->PushMenu("menu"); },
     [](MenuSoundTest& t) { t.PressKey(Key::Down); }, {{"hover", 1}}},
};

const SoundCase kActivationCases[] = {
    {"Enter on a button", OpenMenu, [](MenuSoundTest& t) { t.PressKey(Key::Enter); },
     {{"click", 1}}},
    {"a click on a button", OpenMenu,
     [](MenuSoundTest& t) {
              t.MoveMouseToScreen(MenuSoundTest::PlaceInMenu(0));
       t.Click();
     },
     {{"click", 1}}},
    {"Enter held down on a button", OpenMenu,
     [](MenuSoundTest& t) {
              t.HoldKey(Key::Enter, true);
       t.Frames(8);
       t.HoldKey(Key::Enter, false);
     },
     {{"click", 1}}},
    {"Enter on a check box",
     [](MenuSoundTest& t) {
       OpenMenu(t);
       t.PressKey(Key::Down);
     },
     [](MenuSoundTest& t) { t.PressKey(Key::Enter); }, {{"click", 1}}},
    {"a click on a check box, the mouse arriving first", OpenMenu,
     [](MenuSoundTest& t) {
              t.MoveMouseToScreen(MenuSoundTest::PlaceInMenu(1));
       t.Frames(kToneFrames);
       t.Click();
     },
     {{"hover", 1}, {"click", 1}}},
    {"a destructive button, which opens its confirmation",
     [](MenuSoundTest& t) {
       t.MakeFirstDestructive();
       OpenMenu(t);
     },
     [](MenuSoundTest& t) { t.PressKey(Key::Enter); }, {{"click", 1}}},
    {"a confirmation's yes, which closes it",
     [](MenuSoundTest& t) {
       t.MakeFirstDestructive();
       OpenMenu(t);
       t.Open("confirm");
     },
     [](MenuSoundTest& t) { t.PressKey(Key::Enter); }, {{"click", 1}, {"back", 1}}},
    {"a confirmation's no, which closes it",
     [](MenuSoundTest& t) {
       t.MakeFirstDestructive();
       OpenMenu(t);
       t.Open("confirm");
       t.PressKey(Key::Down);
     },
     [](MenuSoundTest& t) { t.PressKey(Key::Enter); }, {{"click", 1}, {"back", 1}}},
    {"a list stepping through its items", [](MenuSoundTest& t) { t.Open("list"); },
     [](MenuSoundTest& t) { PressKeys(t, {Key::Right, Key::Left, Key::D}); }, {}},
};

const SoundCase kStackCases[] = {
    {"pushing a menu onto the empty stack", nullptr, [](MenuSoundTest& t) { t.ui->PushMenu("menu"); }, {}},
    {"pushing a menu over another", OpenMenu, [](MenuSoundTest& t) { t.ui->PushMenu("single"); }, {}},
    {"a menu taking input after its fade", [](MenuSoundTest& t) { t.ui->PushMenu("menu"); },
     [](MenuSoundTest& t) { t.FramesUntilActive(); }, {}},
    {"popping back to the menu below",
     [](MenuSoundTest& t) {
       OpenMenu(t);
       t.Open("single");
     },
     [](MenuSoundTest& t) {
       t.ui->PopMenu();
       t.FramesUntilActive();
     },
     {{"back", 1}}},
    {"popping the last menu", OpenMenu, [](MenuSoundTest& t) { t.ui->PopMenu(); }, {{"back", 1}}},
    {"popping an empty stack", nullptr, [](MenuSoundTest& t) { t.ui->PopMenu(); }, {}},
    {"closing every menu",
     [](MenuSoundTest& t) {
       OpenMenu(t);
       t.Open("single");
     },
     [](MenuSoundTest& t) { t.ui->CloseAllMenus(); }, {}},
};

const SoundCase kSilentCases[] = {
    {"the mouse, Enter and clicks while the menu fades in", [](MenuSoundTest& t) { t.ui->PushMenu("menu"); },
     [](MenuSoundTest& t) {
              t.MoveMouseToScreen(MenuSoundTest::PlaceInMenu(2));
       t.PressKey(Key::Enter);
       t.Click();
       EXPECT_FALSE(t.menu->IsActive());
     },
     {}},
    {"the elements of a menu under another",
     [](MenuSoundTest& t) {
       OpenMenu(t);
       t.Open("single");
     },
     [](MenuSoundTest& t) {
              t.MoveMouseToScreen(MenuSoundTest::PlaceInMenu(2));
       t.Click();
     },
     {}},
    {"keys, the mouse and clicks while the input is suspended",
     [](MenuSoundTest& t) {
       OpenMenu(t);
       t.input->SetSuspended(true);
     },
     [](MenuSoundTest& t) {
              PressKeys(t, {Key::Down, Key::Enter});
       t.MoveMouseToScreen(MenuSoundTest::PlaceInMenu(2));
       t.Click();
     },
     {}},
    // What the last sample held stays held, but nothing goes down again until sampling resumes.
    {"the frames after a key went down and the input was suspended",
     [](MenuSoundTest& t) { t.HoldThenSuspend(Key::Down); }, [](MenuSoundTest& t) { t.Frames(10); }, {}},
    {"the frames after Enter went down and the input was suspended",
     [](MenuSoundTest& t) { t.HoldThenSuspend(Key::Enter); }, [](MenuSoundTest& t) { t.Frames(10); }, {}},
};

INSTANTIATE_TEST_SUITE_P(FocusMoves, MenuSound, ::testing::ValuesIn(kFocusCases), CaseName<SoundCase>);
INSTANTIATE_TEST_SUITE_P(Activation, MenuSound, ::testing::ValuesIn(kActivationCases), CaseName<SoundCase>);
INSTANTIATE_TEST_SUITE_P(TheStack, MenuSound, ::testing::ValuesIn(kStackCases), CaseName<SoundCase>);
INSTANTIATE_TEST_SUITE_P(Silence, MenuSound, ::testing::ValuesIn(kSilentCases), CaseName<SoundCase>);

// The game's own menus and keys, its whole bank silent but for the menu sounds.
class GameSoundTest : public GameFixture {
 public:
  using GameFixture::Frames;
  using GameFixture::FramesUntilActive;
  using GameFixture::Press;
  using GameFixture::PressKey;

  void StartWithSound(const std::string& scene) {
    withSound = true;
    ear.WriteBank(dir, ReadFile(SourceDir() + "/Resources/Sounds/sound_bank.txt"));
    Start(scene);
    ASSERT_NE(audio, nullptr);
    g_userInterface->PlayHoverSound();
    Frame();
    ear.TakeOneVoiceLevel();
  }
  void Frame() override {
    GameFixture::Frame();
    if (audio) ear.Hear(*audio);
  }
  // The pause menu, open and taking input.
  void Pause() {
    PressKey(Key::Escape);
    FramesUntilActive();
  }

  MenuEar ear;
};

struct KeySoundCase {
  const char* what;
  const char* scene;
  std::function<void(GameSoundTest&)> before;  // not listened to
  std::function<void(GameSoundTest&)> action;
  Expected expected;
};

void PrintTo(const KeySoundCase& c, std::ostream* os) { *os << c.what; }

class GameMenuSound : public GameSoundTest, public ::testing::WithParamInterface<KeySoundCase> {};

TEST_P(GameMenuSound, PlaysWhatItMust) {
  StartWithSound(GetParam().scene);
  HearCase(*this, GetParam());
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
}

constexpr const char* kLevel = "03_TurtleIntro";

auto Keys(int key) {
  return [key](GameSoundTest& t) { t.PressKey(key); };
}

void PauseThenOptions(GameSoundTest& t) {
  t.Pause();
  t.Press("button_options");
  t.FramesUntilActive();
}

const KeySoundCase kKeySoundCases[] = {
    {"Escape in a level", kLevel, nullptr, Keys(Key::Escape), {{"pause", 1}}},
    {"P in a level", kLevel, nullptr, Keys(Key::P), {{"pause", 1}}},
    {"Backspace in a level", kLevel, nullptr, Keys(Key::Backspace), {{"pause", 1}}},
    {"Escape with the pause menu open", kLevel, [](GameSoundTest& t) { t.Pause(); }, Keys(Key::Escape),
     {{"back", 1}}},
    {"P with the pause menu still fading in", kLevel, Keys(Key::P), Keys(Key::P), {{"back", 1}}},
    {"Escape in the options over the pause menu", kLevel, PauseThenOptions, Keys(Key::Escape), {{"back", 1}}},
    {"P in the options over the pause menu", kLevel, PauseThenOptions, Keys(Key::P), {}},
    {"the options' back button", kLevel,
     [](GameSoundTest& t) {
       PauseThenOptions(t);
       t.PressKey(Key::Up);  // round to the last element
     },
     Keys(Key::Enter), {{"click", 1}, {"back", 1}}},
    // Resuming closes every menu, which plays nothing of its own.
    {"the resume button", kLevel, [](GameSoundTest& t) { t.Pause(); }, Keys(Key::Enter), {{"click", 1}}},
    {"Escape while the level restarts", kLevel,
     [](GameSoundTest& t) {
       t.Pause();
       t.Press("button_restart_level");
     },
     Keys(Key::Escape), {}},
    {"Escape in the main menu", "MainMenu", nullptr, Keys(Key::Escape), {}},
    {"Escape in a sub-menu of the main menu", "MainMenu",
     [](GameSoundTest& t) { t.Press("button_options"); }, Keys(Key::Escape), {{"back", 1}}},
};

INSTANTIATE_TEST_SUITE_P(PauseAndBackKeys, GameMenuSound, ::testing::ValuesIn(kKeySoundCases),
                         CaseName<KeySoundCase>);

}  // namespace
}  // namespace Tenvik::Testing
