/*
 * Checks where the cursor object sits and which way it turns: with a player, without one, and
 * while paused. The camera is centred on the point where the player spawns, so positions and aim
 * angles are easy to state. Tests queue a mouse position and call Step, which runs an engine frame
 * before it updates the cursor. The fixture's cursor outlives TearDown, so the tests call Destroy
 * themselves while the engine still exists.
 */
#include "game/Cursor.h"

#include <gtest/gtest.h>

#include "engine/BlockNew.h"
#include "graphics/Graphics.h"
#include "objects/Factory.h"
#include "objects/Transform.h"
#include "tests/gameplay/GameplayWorld.h"

namespace Tenvik {
namespace {

const char kPlayer[] = R"(<GameObject>
  <string name="name">player</string>
  <Components><Transform><Vec2 name="pos"><float name="x">400</float><float name="y">300</float></Vec2></Transform></Components>
</GameObject>)";

class CursorTest : public Testing::GameplayWorld {
 protected:
  void SetUp() override {
    GameplayWorld::SetUp();
    g_graphics->m_camera.MoveTo(400, 300);
  }
  // The cursor is a scene component; here the test owns it and runs it after each frame.
  void Step() {
    Frames(1);
    cursor.Update(0.016f);
  }
  Cursor cursor;
};

TEST_F(CursorTest, MakesItsObjectOnceAndFollowsTheMouseInTheWorld) {
  ASSERT_TRUE(Spawn(kPlayer));
  ASSERT_TRUE(cursor.Initialize());
  ASSERT_NE(cursor.GetCursorTransform(), nullptr);
  EXPECT_NE(factory->FindObject("hud_cursor"), nullptr);
  PointMouseAt({600, 300});
  Step();
  Step();
  // PointMouseAt rounds to whole client pixels, so the cursor may miss 600 slightly.
  EXPECT_NEAR(cursor.GetCursorTransform()->pos.x, 600, 2);
  EXPECT_NEAR(cursor.GetCursorTransform()->pos.y, 300, 2);
  cursor.Destroy();
}

struct AimCase {
  const char* what;
  Vec2 mouse;
  float degrees;
};

class CursorAim : public CursorTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(CursorAim, PointsFromThePlayerTowardsTheMouse) {
  ASSERT_TRUE(Spawn(kPlayer));
  ASSERT_TRUE(cursor.Initialize());
  PointMouseAt(GetParam().mouse);
  Step();
  Step();
  EXPECT_NEAR(cursor.GetCursorTransform()->angle, GetParam().degrees, 1.5f);
  cursor.Destroy();
}

// The player stands at (400, 300) and world y grows upwards. A mouse at (400, 500) is offset by
// (0, 200), which gives 90 degrees; one at (400, 100) gives -90.
INSTANTIATE_TEST_SUITE_P(Directions, CursorAim,
                         ::testing::Values(AimCase{"right", {600, 300}, 0}, AimCase{"above", {400, 500}, 90},
                                           AimCase{"left", {200, 300}, 180}, AimCase{"below", {400, 100}, -90}),
                         Testing::CaseName<AimCase>);

TEST_F(CursorTest, WhilePausedItPointsLikeADesktopPointer) {
  ASSERT_TRUE(Spawn(kPlayer));
  ASSERT_TRUE(cursor.Initialize());
  engine->SetPaused(true);
  Step();
  EXPECT_FLOAT_EQ(cursor.GetCursorTransform()->angle, Cursor::kMenuAngle);
  cursor.Destroy();
}

TEST_F(CursorTest, WithoutAPlayerItStillFollowsTheMouseAndKeepsItsAngle) {
  ASSERT_TRUE(cursor.Initialize());
  // An arbitrary angle: still reading 42 after two updates shows that nothing turned the cursor.
  cursor.GetCursorTransform()->angle = 42;
  PointMouseAt({600, 200});
  Step();
  Step();
  EXPECT_FLOAT_EQ(cursor.GetCursorTransform()->angle, 42);
  EXPECT_NEAR(cursor.GetCursorTransform()->pos.x, 600, 2);
  cursor.Destroy();
}

}  // namespace
}  // namespace Tenvik
