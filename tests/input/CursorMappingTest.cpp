#include <gtest/gtest.h>

#include "engine/Matrix4.h"
#include "input/Input.h"

namespace Tenvik {
namespace {

// The viewport matrix of a viewport at (x, y) of w x h pixels: clip space to window pixels,
// y down.
Matrix4 ViewportMatrix(float x, float y, float w, float h) {
  Matrix4 m;
  MatrixIdentity(&m);
  m(0, 0) = w / 2;
  m(1, 1) = -h / 2;
  m(3, 0) = x + w / 2;
  m(3, 1) = y + h / 2;
  return m;
}

struct CursorCase {
  const char* where;
  CursorPoint cursor;
  Vec2 screen;  // origin at the screen centre, y up
  Vec2 world;   // with the camera below
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.where; }

// A 320 x 200 window letterboxed to 16:9: a 320 x 180 viewport 10 pixels down, showing a
// 1366 x 768 virtual screen. The camera looks at (500, -200) zoomed in twice.
class CursorMapping : public ::testing::TestWithParam<CursorCase> {
 protected:
  Matrix4 viewport = ViewportMatrix(0, 10, 320, 180);
  Matrix4 projection;
  float zoom = 2.0f;
  Vec2 camera{500, -200};

  void SetUp() override { MatrixOrthographic(&projection, 1366, 768, 0, 1); }
};

TEST_P(CursorMapping, GoesThroughTheViewportProjectionAndCamera) {
  const CursorCase& c = GetParam();
  Vec2 screen = Input::ClientToScreenSpace(c.cursor, viewport, projection);
  EXPECT_NEAR(screen.x, c.screen.x, 0.01f) << c.where;
  EXPECT_NEAR(screen.y, c.screen.y, 0.01f) << c.where;
  Vec2 world = Input::ScreenSpaceToWorld(screen, zoom, camera);
  EXPECT_NEAR(world.x, c.world.x, 0.01f) << c.where;
  EXPECT_NEAR(world.y, c.world.y, 0.01f) << c.where;
}

INSTANTIATE_TEST_SUITE_P(
    CentreAndCorners, CursorMapping,
    ::testing::Values(CursorCase{"centre", {160, 100}, {0, 0}, {500, -200}},
                      CursorCase{"top left", {0, 10}, {-683, 384}, {158.5f, -8}},
                      CursorCase{"top right", {320, 10}, {683, 384}, {841.5f, -8}},
                      CursorCase{"bottom left", {0, 190}, {-683, -384}, {158.5f, -392}},
                      CursorCase{"bottom right", {320, 190}, {683, -384}, {841.5f, -392}},
                      // the letterbox bars lie outside the screen
                      CursorCase{"top bar", {160, 0}, {0, 384 + 768.0f / 18}, {500, -200 + 213.33f}}));

TEST(CursorMappingWithoutGraphics, GivesTheOriginAndTheCameralessWorld) {
  Input input;
  EXPECT_EQ(input.GetCursorScreenSpace(), Vec2(0, 0));
  EXPECT_EQ(input.GetCursorWorld(), Vec2(0, 0));
}

}  // namespace
}  // namespace Tenvik
