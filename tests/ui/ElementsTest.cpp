// Buttons, check boxes, lists and sliders driven by the real input and graphics systems.
#include <gtest/gtest.h>

#include "graphics/Sprite.h"
#include "graphics/Text.h"
#include "input/KeyCode.h"
#include "objects/Factory.h"
#include "objects/Transform.h"
#include "tests/ui/UiFixture.h"
#include "ui/Button.h"
#include "ui/ButtonPressed.h"
#include "ui/CheckBox.h"
#include "ui/CheckBoxChanged.h"
#include "ui/HorizontalList.h"
#include "ui/Slider.h"

namespace Tenvik::Testing {
namespace {

// Both sizes used below are 16:9, and the tests aim at the same screen coordinates in each.
struct WindowCase {
  const char* what;
  unsigned int width, height;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of WindowCase.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.what; }

class ClickTest : public UiFixture, public ::testing::WithParamInterface<WindowCase> {
 protected:
  // The button files must exist before AddMenu names them. Elements keep the order of that list,
  // so elements[0] is a and elements[1] is b. The tests start once the menu is active.
  void SetUp() override {
    UiFixture::SetUp();
    Start(GetParam().width, GetParam().height);
    WriteButton("a.xml", "button_a");
    WriteButton("b.xml", "button_b");
    menu = AddMenu("menu", {100, 50}, {{"Buttons", "a.xml"}, {"Buttons", "b.xml"}});
    ui->PushMenu("menu");
    FramesUntilActive();
  }
  TestMenu* menu = nullptr;
};

// b stands 77 units below a, unfocused at scale 0.4: its area is 204.8 x 51.2 around (100, -27).
TEST_P(ClickTest, AClickInsideTheAreaFocusesAndActivatesOnlyThatElement) {
  // Half the area is 102.4 x 25.6, so an offset of 90 and 20 lies inside it near a corner.
  MoveMouseToScreen({100 + 90, -27 + 20});
  EXPECT_EQ(menu->GetFocused(), menu->elements[1]);
  Click();
  EXPECT_EQ(probe->Names(MessageType::ButtonPressed), std::vector<std::string>{"button_b"});
}

TEST_P(ClickTest, AClickOutsideEveryAreaDoesNothing) {
  // 112 is 9.6 past the half width of 102.4; the 36 below is 10.4 past the half height of 25.6.
  MoveMouseToScreen({100 + 112, -27});  // beyond b's right edge
  Click();
  MoveMouseToScreen({100, -27 - 36});  // below it
  Click();
  EXPECT_EQ(menu->GetFocused(), menu->elements[0]);
  EXPECT_EQ(probe->Count(MessageType::ButtonPressed), 0);
}

TEST_P(ClickTest, TheMouseFocusesOnArrivalOnlyAndEnterActivatesTheFocusedElementAnywhere) {
  MoveMouseToScreen({100, -27});
  EXPECT_EQ(menu->GetFocused(), menu->elements[1]);
  // Lets the focus tweens run out first. One ending during the next move would change the action
  // count and spoil the comparison.
  Frames(25);
  const std::size_t settled = menu->GetActions().Size();
  MoveMouseToScreen({110, -25});  // still over it: no new focus, no new tween
  EXPECT_EQ(menu->GetActions().Size(), settled);
  PressKey(Key::Up);  // the keys move the focus away from under the mouse
  EXPECT_EQ(menu->GetFocused(), menu->elements[0]);
  PressKey(Key::Enter);
  EXPECT_EQ(probe->Names(MessageType::ButtonPressed), std::vector<std::string>{"button_a"});
}

INSTANTIATE_TEST_SUITE_P(TwoWindowSizes, ClickTest,
                         ::testing::Values(WindowCase{"small", 800, 450}, WindowCase{"large", 1280, 720}),
                         CaseName<WindowCase>);

class ElementsTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Start();
  }
  // Waits for the menu to become active, so that key presses sent afterwards reach it.
  void Open(const std::string& name) {
    ui->PushMenu(name);
    FramesUntilActive();
  }
};

TEST_F(ElementsTest, ADestructiveButtonAnnouncesItselfOnlyAfterYes) {
  WriteButton("quit.xml", "button_quit");
  WriteButton("yes.xml", "button_yes", "YesButton");
  WriteButton("no.xml", "button_no", "NoButton");
  TestMenu* menu = AddMenu("menu", {0, 0}, {{"Buttons", "quit.xml"}});
  TestMenu* confirm = AddMenu("confirm", {0, 0}, {{"Buttons", "yes.xml"}, {"Buttons", "no.xml"}});
  auto* quit = static_cast<Button*>(menu->elements[0]);
  // Quit opens confirm instead of announcing itself, and the yes button is tied back to quit so
  // that it can announce in quit's name. The casts are unchecked, so the files above must create
  // real buttons.
  quit->SetDestructive(confirm);
  static_cast<Button*>(confirm->elements[0])->SetConfirmYes(quit);
  static_cast<Button*>(confirm->elements[1])->SetConfirmNo();

  Open("menu");
  PressKey(Key::Enter);
  EXPECT_EQ(ui->GetTopMenu(), confirm);
  EXPECT_EQ(probe->Count(MessageType::ButtonPressed), 0);
  // Each change of menu is followed by this wait before the next key is pressed.
  FramesUntilActive();
  PressKey(Key::Down);
  PressKey(Key::Enter);  // no: back to the menu, nothing announced
  EXPECT_EQ(ui->GetTopMenu(), menu);
  EXPECT_EQ(probe->Count(MessageType::ButtonPressed), 0);

  FramesUntilActive();
  PressKey(Key::Enter);
  FramesUntilActive();
  PressKey(Key::Up);
  PressKey(Key::Enter);  // yes: the destructive button's own name, once
  // Comparing the whole list proves both points: one message in the entire test, and it carries
  // quit's name, not button_yes.
  EXPECT_EQ(probe->Names(MessageType::ButtonPressed), std::vector<std::string>{"button_quit"});
  EXPECT_EQ(ui->GetTopMenu(), menu);
}

// Frame 0 is the idle look, 1 the focused one and 2 the one shown while Enter is down.
TEST_F(ElementsTest, AButtonShowsItsFocusAndPressedFrames) {
  WriteButton("a.xml", "button_a");
  WriteButton("b.xml", "button_b");
  TestMenu* menu = AddMenu("menu", {0, 0}, {{"Buttons", "a.xml"}, {"Buttons", "b.xml"}});
  Open("menu");
  Frame();
  Sprite* a = menu->elements[0]->GetOwnerSprite();
  Sprite* b = menu->elements[1]->GetOwnerSprite();
  EXPECT_EQ(a->GetCurrentFrame(), 1);
  EXPECT_EQ(b->GetCurrentFrame(), 0);
  // The key is held across a frame and released separately, so the pressed look can be read in
  // between.
  HoldKey(Key::Enter, true);
  Frame();
  EXPECT_EQ(a->GetCurrentFrame(), 2);
  HoldKey(Key::Enter, false);
  Frame();
  EXPECT_EQ(a->GetCurrentFrame(), 1);
  EXPECT_EQ(probe->Count(MessageType::ButtonPressed), 1);  // one press, one message
}

TEST_F(ElementsTest, ACheckBoxTogglesAndAnnouncesEachNewValueWithItsMarkBesideIt) {
  WriteCheckBox("box.xml", "toggle_thing", false);
  TestMenu* menu = AddMenu("menu", {0, 100}, {{"CheckBoxes", "box.xml"}});
  auto* box = static_cast<CheckBox*>(menu->elements[0]);
  ASSERT_NE(box->GetCheckMarkSprite(), nullptr);
  Open("menu");
  // 512 x 0.25 + 25 = 153 units left of the box, at the menu's own height of 100.
  EXPECT_EQ(box->GetCheckMarkSprite()->GetTransform()->pos, Vec2(-(512 * 0.25f + 25), 100));
  EXPECT_EQ(box->GetCheckMarkSprite()->GetColor().a, 1.0f);  // faded in with the menu
  PressKey(Key::Enter);
  EXPECT_EQ(box->GetCheckMarkSprite()->GetCurrentFrame(), 1);
  PressKey(Key::Enter);
  EXPECT_EQ(box->GetCheckMarkSprite()->GetCurrentFrame(), 0);
  std::vector<bool> values;
  // The probe hears other message types as well, so only the check box ones are collected. The box
  // starts unchecked, hence true and then false.
  for (const HeardMessage& m : probe->heard)
    if (m.type == MessageType::CheckBoxChanged) {
      values.push_back(m.value);
      EXPECT_EQ(m.name, "toggle_thing");
    }
  EXPECT_EQ(values, (std::vector<bool>{true, false}));
  box->SetChecked(true);  // showing a setting announces nothing
  EXPECT_EQ(box->GetCheckMarkSprite()->GetCurrentFrame(), 1);
  EXPECT_EQ(probe->Count(MessageType::CheckBoxChanged), 2);
}

TEST_F(ElementsTest, AListStepsThroughItsItemsWrappingAtBothEnds) {
  WriteList("list.xml");
  WriteButton("a.xml", "button_a");
  TestMenu* menu = AddMenu("menu", {0, 0}, {{"HorizLists", "list.xml"}, {"Buttons", "a.xml"}});
  auto* list = static_cast<HorizontalList*>(menu->elements[0]);
  for (const char* item : {"800 x 450", "1280 x 720", "1920 x 1080"}) list->AddItem(item);
  // Comes after the items are added, since an index without an item is rejected.
  list->SetIndex(0);
  Open("menu");
  EXPECT_EQ(list->GetOwnerText()->GetText(), "800 x 450");
  // Left from 0 wraps to 2, D steps right from 2 back to 0, and Right then goes to 1.
  PressKey(Key::Left);
  EXPECT_EQ(list->GetIndex(), 2);
  EXPECT_EQ(list->GetOwnerText()->GetText(), "1920 x 1080");
  PressKey(Key::D);
  EXPECT_EQ(list->GetIndex(), 0);
  PressKey(Key::Right);
  EXPECT_EQ(list->GetIndex(), 1);
  // The longest item has 11 characters: each arrow stands 11 x 50 / 2 + 70 plus half an arrow.
  const float distance = 11 * 50 * 0.5f + 70 + 64;
  EXPECT_EQ(list->GetLeftArrowSprite()->GetTransform()->pos, Vec2(-distance, 0));
  EXPECT_EQ(list->GetRightArrowSprite()->GetTransform()->pos, Vec2(distance, 0));
  EXPECT_EQ(list->GetLeftArrowSprite()->GetCurrentFrame(), 1);
  // Moves the focus to the button below; the arrows change from frame 1 to frame 2 with it.
  PressKey(Key::Down);
  EXPECT_EQ(list->GetLeftArrowSprite()->GetCurrentFrame(), 2);
  PressKey(Key::Left);  // not focused: no step
  EXPECT_EQ(list->GetIndex(), 1);
}

TEST_F(ElementsTest, ClickingAnArrowStepsTheList) {
  WriteList("list.xml");
  TestMenu* menu = AddMenu("menu", {0, 0}, {{"HorizLists", "list.xml"}});
  auto* list = static_cast<HorizontalList*>(menu->elements[0]);
  for (const char* item : {"one", "two", "three"}) list->AddItem(item);
  list->SetIndex(0);
  Open("menu");
  // Reads the arrow's place from its sprite after opening, because it depends on the items added.
  MoveMouseToScreen(list->GetRightArrowSprite()->GetTransform()->pos);
  Click();
  EXPECT_EQ(list->GetIndex(), 1);
  MoveMouseToScreen(list->GetLeftArrowSprite()->GetTransform()->pos);
  Click();
  // The mouse is still over the left arrow, so this click steps again: 1 to 0, then wrapping to 2.
  Click();
  EXPECT_EQ(list->GetIndex(), 2);
}

TEST_F(ElementsTest, AnIndexOutsideTheItemsIsRejectedAndAnEmptyListChoosesNothing) {
  WriteList("list.xml");
  TestMenu* menu = AddMenu("menu", {0, 0}, {{"HorizLists", "list.xml"}});
  auto* list = static_cast<HorizontalList*>(menu->elements[0]);
  Open("menu");
  PressKey(Key::Left);
  PressKey(Key::Right);
  // -1 stands for no choice. Stepping an empty list leaves it there and shows no message box.
  EXPECT_EQ(list->GetIndex(), -1);
  EXPECT_TRUE(boxes.Boxes().empty());
  list->AddItem("one");
  list->AddItem("two");
  list->SetIndex(1);
  // Covers the value just past the end, 2, and also -1: the empty list's own index cannot be set
  // from outside. Each round clears the boxes so that it needs a fresh message.
  for (int bad : {-1, -2, 2, 7}) {
    boxes.Clear();
    list->SetIndex(bad);
    EXPECT_TRUE(boxes.Saw("UI HList index out of range")) << bad;
    EXPECT_EQ(list->GetIndex(), 1) << bad;
    EXPECT_EQ(list->GetOwnerText()->GetText(), "two") << bad;
  }
}

TEST_F(ElementsTest, AMissingOrEmptyElementFileIsNamedAndTheMenuKeepsTheRest) {
  WriteButton("a.xml", "button_a");
  // Well-formed, but with a Transform as its only component it holds no UI element. The broken
  // file stops before its tags are closed, and missing.xml is not written at all.
  dir.Write("Buttons/plain.xml",
            "<GameObject><string name=\"name\">x</string><string name=\"objectGroupName\">ui</string>"
            "<Components><Transform/></Components></GameObject>");
  dir.Write("Buttons/broken.xml", "<GameObject><Components>");
  TestMenu* menu = AddMenu("menu", {0, 0},
                           {{"Buttons", "missing.xml"}, {"Buttons", "plain.xml"}, {"Buttons", "broken.xml"},
                            {"Buttons", "a.xml"}});
  // A failed entry leaves a null in its place, so positions still match the list given to AddMenu.
  // The last entry is compared with itself, which is why the next line checks it for null.
  EXPECT_EQ(menu->elements, (std::vector<UIElement*>{nullptr, nullptr, nullptr, menu->elements[3]}));
  ASSERT_NE(menu->elements[3], nullptr);
  EXPECT_EQ(menu->GetFirstElement(), menu->elements[3]);
  EXPECT_EQ(menu->GetFocused(), menu->elements[3]);
  bool namedMissing = false, namedPlain = false, namedBroken = false;
  // Each file has to be named by some box; the order and number of boxes do not matter.
  for (const auto& box : boxes.Boxes()) {
    namedMissing |= box.text.find("missing.xml") != std::string::npos;
    namedPlain |= box.text.find("plain.xml") != std::string::npos;
    namedBroken |= box.text.find("broken.xml") != std::string::npos;
  }
  EXPECT_TRUE(namedMissing && namedPlain && namedBroken);
  Open("menu");
  PressKey(Key::Enter);
  EXPECT_EQ(probe->Names(MessageType::ButtonPressed), std::vector<std::string>{"button_a"});
}

TEST_F(ElementsTest, ACheckBoxWithoutItsMarkFileStillToggles) {
  // Must happen before AddMenu creates the check box, which looks for its mark file then.
  std::remove((dir.Path() + "/Archetypes/checkbox.xml").c_str());
  WriteCheckBox("box.xml", "toggle_thing", true);
  TestMenu* menu = AddMenu("menu", {0, 0}, {{"CheckBoxes", "box.xml"}});
  auto* box = static_cast<CheckBox*>(menu->elements[0]);
  EXPECT_EQ(box->GetCheckMarkSprite(), nullptr);
  bool named = false;
  for (const auto& shown : boxes.Boxes()) named |= shown.text.find("checkbox.xml") != std::string::npos;
  EXPECT_TRUE(named);
  Open("menu");
  PressKey(Key::Enter);
  // The box starts checked, so one Enter clears it. With no mark sprite to look at, the value
  // itself is read.
  EXPECT_FALSE(box->IsChecked());
}

// The track is centred on 0 and 200 wide, so x runs from -100 to 100 and maps linearly to 0 to 10.
// At -61 that gives 39 / 200 x 10 = 1.95, and the expected 2 shows that the value is rounded, not
// cut off.
TEST_F(ElementsTest, ASliderReadsItsValueFromWhereItStands) {
  dir.Write("Sliders/s.xml",
            "<GameObject><string name=\"objectGroupName\">ui</string><Components><Transform/>"
            "<Slider><float name=\"width\">200</float><float name=\"minVal\">0</float>"
            "<float name=\"maxVal\">10</float></Slider></Components></GameObject>");
  GameObject* object = g_factory->CreateAndInitialize(dir.Path() + "/Sliders/s.xml");
  ASSERT_NE(object, nullptr);
  auto* slider = object->GetComponent<Slider>("Slider");
  ASSERT_NE(slider, nullptr);
  auto* transform = object->GetComponent<Transform>("Transform");
  for (auto [x, value] : {std::pair{-100.0f, 0}, {0.0f, 5}, {100.0f, 10}, {-61.0f, 2}}) {
    // Moving the transform is enough: GetValue works from the current position, with no Update in
    // between.
    transform->pos.x = x;
    EXPECT_EQ(slider->GetValue(), value) << x;
  }
}

}  // namespace
}  // namespace Tenvik::Testing
