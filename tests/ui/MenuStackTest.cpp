// The menu stack, fades, focus growth and keyboard navigation, with real element files.
#include <gtest/gtest.h>

#include "flow/Easing.h"
#include "graphics/Sprite.h"
#include "input/KeyCode.h"
#include "objects/Transform.h"
#include "tests/ui/UiFixture.h"
#include "ui/ButtonPressed.h"
#include "ui/OnMenuEnterFocusMsg.h"
#include "ui/OnMenuEnterStackMsg.h"
#include "ui/OnMenuExitFocusMsg.h"
#include "ui/OnMenuExitStackMsg.h"
#include "ui/UIElement.h"

namespace Tenvik::Testing {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Two registered menus: first with three buttons, second with one. A frame counts as 0.016 s in
// these tests, so a fade or tween of 0.33 s needs 21 of them.
class MenuStackTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Start();
    // The files must exist before AddMenu, because the TestMenu constructor loads them. Both menus
    // read a.xml, so each has its own button_a.
    for (const char* name : {"a", "b", "c"}) WriteButton(std::string(name) + ".xml", std::string("button_") + name);
    first = AddMenu("first", {0, 100}, {{"Buttons", "a.xml"}, {"Buttons", "b.xml"}, {"Buttons", "c.xml"}});
    second = AddMenu("second", {0, 0}, {{"Buttons", "a.xml"}});
  }
  // Picks the stack and focus messages out of everything the probe recorded, in their order. The
  // range test relies on the four menu types lying together, from MenuEnterStack up to
  // MenuExitFocus.
  std::vector<std::pair<int, std::string>> Heard() const {
    std::vector<std::pair<int, std::string>> heard;
    for (const HeardMessage& m : probe->heard)
      if (m.type >= MessageType::MenuEnterStack && m.type <= MessageType::MenuExitFocus)
        heard.emplace_back(m.type, m.name);
    return heard;
  }
  static float Alpha(UIElement* element) { return element->GetOwnerSprite()->GetColor().a; }
  static Vec2 Scale(UIElement* element) { return element->GetOwnerTransform()->scale; }

  TestMenu* first = nullptr;
  TestMenu* second = nullptr;
};

constexpr int kEnterStack = MessageType::MenuEnterStack, kExitStack = MessageType::MenuExitStack,
              kEnterFocus = MessageType::MenuEnterFocus, kExitFocus = MessageType::MenuExitFocus;

TEST_F(MenuStackTest, PushPopAndCloseAllAnnounceEveryChangeInOrder) {
  ui->PushMenu("first");
  ui->PushMenu("second");
  EXPECT_EQ(ui->GetMenuStack(), (std::vector<Menu*>{first, second}));
  EXPECT_EQ(Heard(), (std::vector<std::pair<int, std::string>>{{kEnterStack, "first"},
                                                                {kEnterFocus, "first"},
                                                                {kExitFocus, "first"},
                                                                {kEnterStack, "second"},
                                                                {kEnterFocus, "second"}}));
  probe->heard.clear();
  ui->PopMenu();
  EXPECT_EQ(ui->GetTopMenu(), first);
  // A pop sends the stack message before the focus message and then gives focus back to the menu
  // below, while CloseAllMenus sends the focus message first.
  EXPECT_EQ(Heard(), (std::vector<std::pair<int, std::string>>{
                         {kExitStack, "second"}, {kExitFocus, "second"}, {kEnterFocus, "first"}}));
  ui->PushMenu("second");
  probe->heard.clear();
  ui->CloseAllMenus();
  EXPECT_EQ(ui->GetTopMenu(), nullptr);
  // One focus message for the top, one stack message per menu, bottom first.
  EXPECT_EQ(Heard(), (std::vector<std::pair<int, std::string>>{
                         {kExitFocus, "second"}, {kExitStack, "first"}, {kExitStack, "second"}}));
  EXPECT_EQ(first->enterStack, 1);
  EXPECT_EQ(first->exitStack, 1);
  EXPECT_EQ(second->enterStack, 2);
  EXPECT_EQ(second->exitStack, 2);
  // The first menu gains focus when pushed and again at the pop, and loses it at both pushes of
  // the second. CloseAllMenus adds no focus exit for it, as it is covered by then.
  EXPECT_EQ(first->enterFocus, 2);
  EXPECT_EQ(first->exitFocus, 2);
}

TEST_F(MenuStackTest, PopAndCloseAllOnAnEmptyStackDoNothing) {
  ui->PopMenu();
  ui->CloseAllMenus();
  EXPECT_TRUE(Heard().empty());
  EXPECT_TRUE(ui->GetMenuStack().empty());
}

TEST_F(MenuStackTest, AnUnregisteredNameOrAMenuAlreadyStackedIsReportedAndNotPushed) {
  ui->PushMenu("nowhere");
  EXPECT_TRUE(boxes.Saw("Cannot push the nowhere menu onto the stack because it has not been registered"));
  EXPECT_TRUE(ui->GetMenuStack().empty());
  ui->PushMenu("first");
  ui->PushMenu("second");
  // The first menu is stacked but covered here, so the duplicate check has to look below the top.
  ui->PushMenu("first");
  EXPECT_TRUE(boxes.Saw("This menu is already in the menu stack"));
  EXPECT_EQ(ui->GetMenuStack(), (std::vector<Menu*>{first, second}));
  EXPECT_TRUE(second->IsTopMenu());
}

TEST_F(MenuStackTest, APushedMenuFadesInAndTakesInputOnlyAfterItsFade) {
  ui->PushMenu("first");
  UIElement* a = first->elements[0];
  EXPECT_EQ(Alpha(a), 0.0f);  // added while closed
  // Twenty steps make 0.32 s, still short of 0.33 s. The alpha is linear in time: after 10 steps
  // it is 0.16 / 0.33, about 0.485.
  for (int update = 1; update <= 20; ++update) {
    Frame();
    EXPECT_NEAR(Alpha(a), update * 0.016f / 0.33f, 1e-4f) << update;
    EXPECT_FALSE(first->IsActive()) << update;
  }
  Frame();  // the 21st step passes 0.33 s
  EXPECT_EQ(Alpha(a), 1.0f);
  EXPECT_TRUE(first->IsActive());

  ui->PushMenu("second");  // the covered menu fades out at once and stops taking input
  EXPECT_FALSE(first->IsActive());
  Frames(10);
  EXPECT_NEAR(Alpha(a), 1 - 10 * 0.016f / 0.33f, 1e-4f);
  // Eleven more steps make 21 since the push, so the fade-out of the first menu and the fade-in of
  // the second are both over.
  Frames(11);
  EXPECT_EQ(Alpha(a), 0.0f);
  EXPECT_EQ(Alpha(second->elements[0]), 1.0f);
}

TEST_F(MenuStackTest, OnlyTheTopMenuOnceActiveTakesTheEnterKey) {
  ui->PushMenu("first");
  FramesUntilActive();
  ui->PushMenu("second");
  PressKey(Key::Enter);  // the new top is still fading in; the one below never reacts
  EXPECT_EQ(probe->Count(MessageType::ButtonPressed), 0);
  FramesUntilActive();
  PressKey(Key::Enter);
  // The whole list is compared, so a second message from the same press would fail too.
  EXPECT_EQ(probe->Names(MessageType::ButtonPressed), std::vector<std::string>{"button_a"});
  ui->PopMenu();
  PressKey(Key::Enter);  // back on top, but fading in again
  EXPECT_EQ(probe->Count(MessageType::ButtonPressed), 1);
  FramesUntilActive();
  PressKey(Key::Enter);
  EXPECT_EQ(probe->Count(MessageType::ButtonPressed), 2);
}

TEST_F(MenuStackTest, TheArrowKeysWrapAroundTheColumnEvenBeforeTheMenuIsActive) {
  ui->PushMenu("first");
  UIElement *a = first->elements[0], *c = first->elements[2];
  EXPECT_EQ(first->GetFocused(), a);
  PressKey(Key::Up);
  EXPECT_EQ(first->GetFocused(), c);
  PressKey(Key::Down);
  EXPECT_EQ(first->GetFocused(), a);
  PressKey(Key::Down);
  EXPECT_EQ(first->GetFocused(), first->elements[1]);
  // The three presses took six frames, about 0.1 s, so the fade is still running: focus moves
  // during it, although Enter is not taken yet.
  EXPECT_FALSE(first->IsActive());
  ui->PushMenu("second");  // a menu below the top does not move
  PressKey(Key::Down);
  EXPECT_EQ(first->GetFocused(), first->elements[1]);
}

TEST_F(MenuStackTest, TheFocusedElementGrowsElasticallyAndTheOldOneShrinks) {
  ui->PushMenu("first");
  UIElement *a = first->elements[0], *b = first->elements[1];
  // 25 frames are 0.4 s, enough for the first growth to end, so the next tweens start from settled
  // scales.
  Frames(25);
  // The last step lands just past 0.33 s, where the elastic curve is within a thousandth.
  EXPECT_NEAR(Scale(a).x, 0.5f, 1e-3f);
  EXPECT_NEAR(Scale(b).x, 0.4f, 1e-5f);
  first->FocusElement(b, false);
  for (int step = 1; step <= 21; ++step) {
    Frame();
    const float t = step * 0.016f;
    // The arguments are time, start, change and duration: b goes from 0.4 by +0.1 while a goes
    // from 0.5 by -0.1.
    EXPECT_NEAR(Scale(b).x, EaseElasticOut(t, 0.4f, 0.1f, 0.33f), 1e-5f) << step;
    EXPECT_NEAR(Scale(b).y, EaseElasticOut(t, 0.4f, 0.1f, 0.33f), 1e-5f) << step;
    EXPECT_NEAR(Scale(a).x, EaseElasticOut(t, 0.5f, -0.1f, 0.33f), 1e-5f) << step;
  }
  const Vec2 settled = Scale(b);
  Frame();  // finished: nothing moves it further
  EXPECT_EQ(Scale(b), settled);
  // The clickable areas follow the scale at once: the face's frame of 512 x 128.
  EXPECT_NEAR(b->GetClickableArea().maximum.x, 128, 1e-4f);
  // Half the frame width times the scale: 256 x 0.5 is 128 for b, and 256 x 0.4 is 102.4 for a.
  EXPECT_NEAR(a->GetClickableArea().maximum.x, 102.4f, 1e-4f);
  const std::size_t queued = first->GetActions().Size();
  first->FocusElement(b, true);  // already focused: no tween
  EXPECT_EQ(first->GetActions().Size(), queued);
}

TEST_F(MenuStackTest, ElementsStandInAColumnFromTheOffset) {
  WriteList("list.xml");
  TestMenu* menu = AddMenu("column", {30, 200}, {{"Buttons", "a.xml"}, {"HorizLists", "list.xml"}, {"Buttons", "b.xml"}});
  // A 128-high face adds 128 / 4 + 45; the list has no face and adds its area's 52 + 45.
  EXPECT_EQ(menu->elements[0]->GetOwnerTransform()->pos, Vec2(30, 200));
  EXPECT_EQ(menu->elements[1]->GetOwnerTransform()->pos, Vec2(30, 200 - 77));
  // The y falls from 200 to 123 and then to 26, so the column runs downwards.
  EXPECT_EQ(menu->elements[2]->GetOwnerTransform()->pos, Vec2(30, 200 - 77 - 97));
  // The button's file gives its Transform no scale; without focus it stands at 0.4 even before the
  // menu is pushed.
  EXPECT_EQ(menu->elements[2]->GetOwnerTransform()->scale, Vec2(0.4f, 0.4f));
}

TEST_F(MenuStackTest, AnElementAddedTwiceIsReportedAndLinkedOnce) {
  UIElement* a = first->elements[0];
  first->AddElement(a);
  EXPECT_TRUE(boxes.Saw("This menu already has this element!"));
  int count = 0;
  // The limit of 10 ends the walk if a second link had turned the list into a ring, so the test
  // would fail on the count instead of hanging.
  for (UIElement* e = first->GetFirstElement(); e && count < 10; e = e->GetNext()) ++count;
  EXPECT_EQ(count, 3);
  EXPECT_EQ(first->GetLastElement(), first->elements[2]);
}

}  // namespace
}  // namespace Tenvik::Testing
