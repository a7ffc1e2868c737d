/*
 * Checks where a camera ends up and what its view matrix does to world points. MoveTo clamps the
 * position to the limits using the current zoom, and Update then builds the view that the tests
 * read, adding any shake. Shakes are timed by the engine's clock, not by the argument of Update,
 * so the shake tests step an Engine by hand and pass 0.
 */
#include "graphics/Camera.h"

#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"

#include <cctype>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "world/TileMap.h"

namespace Tenvik {
namespace {

// Limits are given in the order SetLimits takes them, with y growing upwards, so top is the larger
// number.
struct LimitCase {
  const char* what;
  float left, top, right, bottom;
  float zoom;
  Vec2 requested;
  Vec2 expected;
};

class CameraLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(CameraLimits, MoveToKeepsTheViewInsideTheLimits) {
  const LimitCase& c = GetParam();
  Camera camera;
  camera.SetVirtualSize(1366, 768);
  camera.SetLimits(c.left, c.top, c.right, c.bottom);
  camera.SetZoom(c.zoom);
  camera.MoveTo(c.requested);
  EXPECT_FLOAT_EQ(camera.GetX(), c.expected.x) << c.what;
  EXPECT_FLOAT_EQ(camera.GetY(), c.expected.y) << c.what;
}

// Half the view is 683 x 384 at zoom 1, and the centre must stay that far from each edge: for the
// upper right corner 2000 - 683 = 1317 and 1000 - 384 = 616. Limits that are all zero switch the
// clamping off.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraLimits,
    ::testing::Values(
        LimitCase{"lower left corner", 0, 1000, 2000, 0, 1, {100, 100}, {683, 384}},
        LimitCase{"upper right corner", 0, 1000, 2000, 0, 1, {1900, 900}, {1317, 616}},
        LimitCase{"inside", 0, 1000, 2000, 0, 1, {1000, 500}, {1000, 500}},
        // narrower than the view: the left and bottom edges win
        LimitCase{"narrow limits", 0, 500, 1000, 0, 1, {900, 450}, {683, 384}},
        LimitCase{"no limits", 0, 0, 0, 0, 1, {-5000, 9000}, {-5000, 9000}},
        // at zoom 2 the view is half as large
        LimitCase{"zoomed in", 0, 1000, 2000, 0, 2, {100, 100}, {341.5f, 192}}),
    Testing::CaseName<LimitCase>);

// At zoom 2 half the view is 341.5 x 192, so (400, 300) fits. Back at zoom 1 the same point is too
// close to the corner, but only the next MoveTo corrects it to (683, 384).
TEST(Camera, ZoomAloneDoesNotRecheckTheLimits) {
  Camera camera;
  camera.SetVirtualSize(1366, 768);
  camera.SetLimits(0, 1000, 2000, 0);
  camera.SetZoom(2);
  camera.MoveTo(400, 300);
  camera.SetZoom(1);
  EXPECT_FLOAT_EQ(camera.GetX(), 400);
  EXPECT_FLOAT_EQ(camera.GetY(), 300);
  camera.MoveTo(400, 300);
  EXPECT_FLOAT_EQ(camera.GetX(), 683);
  EXPECT_FLOAT_EQ(camera.GetY(), 384);
}

TEST(Camera, LimitsFromATileMapSize) {
  Camera camera;
  camera.SetVirtualSize(1024, 768);
  // 40 x 20 tiles of 64 units give 2560 x 1280.
  camera.SetLimitsFromTileMap(Vec2(40 * TileMap::kTileSize, 20 * TileMap::kTileSize));
  EXPECT_FLOAT_EQ(camera.GetLimits().maximum.x, 2560);
  EXPECT_FLOAT_EQ(camera.GetLimits().maximum.y, 1280);
  camera.MoveTo(5000, 5000);
  EXPECT_FLOAT_EQ(camera.GetX(), 2560 - 512);
  EXPECT_FLOAT_EQ(camera.GetY(), 1280 - 384);
}

TEST(Camera, ViewScalesByZoomAroundThePosition) {
  Camera camera;
  camera.MoveTo(100, 50);
  camera.SetZoom(2);
  camera.Update(0);
  const Vec2 centre = TransformPoint(Vec2(100, 50), camera.GetView());
  EXPECT_NEAR(centre.x, 0, 1e-4);
  EXPECT_NEAR(centre.y, 0, 1e-4);
  // (110, 45) lies (10, -5) from the camera; doubled by the zoom that is (20, -10).
  const Vec2 right = TransformPoint(Vec2(110, 45), camera.GetView());
  EXPECT_NEAR(right.x, 20, 1e-4);
  EXPECT_NEAR(right.y, -10, 1e-4);
}

// Drives the engine clock in fixed steps so the shake's duration is measured exactly.
class CameraShake : public ::testing::Test {
 protected:
  // The first update puts the clock at 0 before a shake starts, and the fixed seed makes the
  // random offsets repeat from run to run.
  void SetUp() override {
    m_engine.SetFixedStep(true);
    m_engine.Update();  // time 0
    SRand(7);
  }
  // Without a shake the camera's own position maps to (0, 0), so whatever remains is the shake's
  // offset, already scaled by the zoom.
  Vec2 CameraOnScreen(const Camera& camera) {
    return TransformPoint(camera.GetPosition(), camera.GetView());
  }
  Engine m_engine;
};

// The bound is 30 * 2 = 60 on each axis. Fifty steps of 0.016 s stay within the one-second shake,
// so every sample is taken while it is active.
TEST_F(CameraShake, OffsetStaysWithinMagnitudeTimesZoom) {
  Camera camera;
  camera.MoveTo(300, 200);
  camera.SetZoom(2);
  camera.Shake(1.0f, 30.0f, false);
  float largest = 0;
  for (int frame = 0; frame < 50; ++frame) {
    camera.Update(0);
    const Vec2 offset = CameraOnScreen(camera);
    EXPECT_LE(std::fabs(offset.x), 60.0f + 1e-3f);
    EXPECT_LE(std::fabs(offset.y), 60.0f + 1e-3f);
    largest = std::max({largest, std::fabs(offset.x), std::fabs(offset.y)});
    m_engine.Update();
  }
  EXPECT_GT(largest, 30.0f) << "the shake should use most of its range";
}

TEST_F(CameraShake, RollShakeTurnsTheViewByAtMostOneDegree) {
  Camera camera;
  camera.Shake(3.0f, 6.0f, true);
  // Gathered over all frames, since a single random roll may happen to be zero.
  bool rolled = false;
  for (int frame = 0; frame < 20; ++frame) {
    camera.Update(0);
    EXPECT_LE(std::fabs(camera.GetRoll()), 1.0f);
    rolled = rolled || camera.GetRoll() != 0;
    m_engine.Update();
  }
  EXPECT_TRUE(rolled);
}

TEST_F(CameraShake, EndsWhenItsDurationHasPassed) {
  Camera camera;
  camera.SetZoom(2);
  camera.Shake(0.5f, 30.0f, true);
  for (int frame = 0; frame < 40; ++frame) m_engine.Update();  // 0.64 s
  // The first camera update since Shake: one call past the end is enough to finish it and level
  // the view.
  camera.Update(0);
  EXPECT_FALSE(camera.IsShaking());
  EXPECT_EQ(camera.GetRoll(), 0);
  EXPECT_NEAR(CameraOnScreen(camera).x, 0, 1e-4);
}

// Pausing hides the offset and roll without cancelling the shake, so IsShaking stays true.
TEST_F(CameraShake, PausedViewDoesNotShakeButTheShakeGoesOn) {
  Camera camera;
  camera.SetZoom(2);
  camera.Shake(1.0f, 30.0f, true);
  m_engine.SetPaused(true);
  camera.Update(0);
  EXPECT_TRUE(camera.IsShaking());
  EXPECT_EQ(camera.GetRoll(), 0);
  EXPECT_NEAR(CameraOnScreen(camera).x, 0, 1e-4);
  EXPECT_NEAR(CameraOnScreen(camera).y, 0, 1e-4);
}

TEST_F(CameraShake, StopShakeClearsEverything) {
  Camera camera;
  camera.Shake(1.0f, 30.0f, true);
  camera.Update(0);
  camera.StopShake();
  EXPECT_FALSE(camera.IsShaking());
  EXPECT_EQ(camera.GetRoll(), 0);
  // The flag and the roll are reset by StopShake itself; the view is checked after another update
  // has rebuilt it.
  camera.Update(0);
  EXPECT_NEAR(CameraOnScreen(camera).x, 0, 1e-4);
}

}  // namespace
}  // namespace Tenvik
