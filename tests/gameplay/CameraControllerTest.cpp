/*
 * Checks how the camera controller moves a camera, calling its update by hand with a fixed time
 * step. The fixture registers an object named "player" that has just a Transform, and the
 * controller picks it up on a later update. A moving player is followed without delay, whereas a
 * changed offset, lock or zoom is approached by 2 percent of the remaining distance per frame. The
 * tests compare that glide with the closed form, rest = distance * 0.98^frames.
 */
#include "game/CameraController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "graphics/Camera.h"
#include "objects/EventHub.h"
#include "objects/Factory.h"
#include "objects/Transform.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

class CameraControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { controller.SetCamera(&camera); }
  void TearDown() override { ClearEventHub(); }

  // Returns the Transform so that a test can move the player by writing to pos.
  Transform* SpawnPlayer(Vec2 position) {
    GameObject* player = factory.NewObject();
    player->m_name = "player";
    auto* transform = BlockNew<Transform>();
    transform->pos = position;
    player->AddComponent(transform);
    factory.AddObject(player, false);
    return transform;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) controller.Update(0.016f);
  }

  // Members are destroyed in reverse order, so the controller goes before the camera it points to,
  // and the recorder outlasts them all.
  Testing::MessageBoxRecorder boxes;
  Engine engine;
  Factory factory;
  Camera camera;
  CameraController controller;
};

TEST_F(CameraControllerTest, WaitsForThePlayerThenPutsTheViewStraightOnIt) {
  Frames(3);
  EXPECT_TRUE(controller.NeedsPlayer());
  EXPECT_FLOAT_EQ(camera.GetX(), 0);

  Transform* player = SpawnPlayer({900, 500});
  Frames(1);
  EXPECT_FALSE(controller.NeedsPlayer());
  EXPECT_FLOAT_EQ(camera.GetX(), 900);
  EXPECT_FLOAT_EQ(camera.GetY(), 500);

  player->pos = Vec2(1000, 450);
  Frames(1);
  EXPECT_FLOAT_EQ(camera.GetX(), 1000);
  EXPECT_FLOAT_EQ(camera.GetY(), 450);
}

TEST_F(CameraControllerTest, ANewOffsetGlidesInAtTwoPercentOfTheRestPerFrame) {
  SpawnPlayer({900, 500});
  Frames(1);
  // Turning round: the look-ahead goes from one side to the other.
  controller.SetOffset(-341.5f, 0);
  // The way is 341.5 long, from 900 to 558.5. Frame 1 gives about 893.2, and after 120 frames
  // roughly 30 are still left, so the loop checks the curve and not just its end.
  const float start = camera.GetX(), goal = 900 - 341.5f;
  for (int frame = 1; frame <= 120; ++frame) {
    Frames(1);
    const float expected = goal + (start - goal) * std::pow(0.98f, float(frame));
    ASSERT_NEAR(camera.GetX(), expected, 0.05f) << "frame " << frame;
  }
  EXPECT_FLOAT_EQ(camera.GetY(), 500);
}

TEST_F(CameraControllerTest, ALockedHeightFollowsAlongXAndDriftsTowardsTheLockedY) {
  Transform* player = SpawnPlayer({900, 500});
  Frames(1);
  // A 0 leaves that axis unlocked, so here only the height is held. It goes from 500 to 514 in the
  // first frame, 2 percent of 700, while x keeps up with the player's 5 units per frame.
  controller.SetLockedPosition(0, 1200);
  for (int frame = 1; frame <= 60; ++frame) {
    player->pos.x += 5;
    Frames(1);
    ASSERT_FLOAT_EQ(camera.GetX(), player->pos.x) << "frame " << frame;
    ASSERT_NEAR(camera.GetY(), 1200 + (500 - 1200) * std::pow(0.98f, float(frame)), 0.05f);
  }
  // Unlocking glides back to the player rather than jumping.
  controller.SetLockedPosition(0, 0);
  const float before = camera.GetY();
  Frames(1);
  EXPECT_NEAR(camera.GetY(), 500 + (before - 500) * 0.98f, 0.05f);
}

TEST_F(CameraControllerTest, ALockedOffsetReplacesTheLookAheadUntilItIsCleared) {
  SpawnPlayer({900, 500});
  Frames(1);
  controller.SetLockedOffset(0, 200);
  EXPECT_TRUE(controller.HasLockedOffset());
  // After 400 frames about 0.03 percent of the 200 remains, some 0.06 units, well within the
  // tolerance.
  Frames(400);
  EXPECT_NEAR(camera.GetY(), 700, 0.5f);
  controller.SetLockedOffset(0, 0);
  EXPECT_FALSE(controller.HasLockedOffset());
  Frames(400);
  EXPECT_NEAR(camera.GetY(), 500, 0.5f);
}

TEST_F(CameraControllerTest, ZoomEasesTowardsItsTarget) {
  // No player is spawned, so the zoom must not wait for one. The first frame goes from 1 to 0.99.
  controller.SetTargetZoom(0.5f);
  Frames(1);
  EXPECT_NEAR(camera.GetZoom(), 1 - 0.5f * 0.02f, 1e-5f);
  Frames(400);
  EXPECT_NEAR(camera.GetZoom(), 0.5f, 1e-3f);
}

TEST_F(CameraControllerTest, TheViewStaysInsideTheLevelsLimits) {
  // The level is 2560 by 1280. A view of 1366 by 768 centred on (100, 100) would reach past its
  // edge, so the centre is held half a view away from it.
  camera.SetLimitsFromTileMap(Vec2(40 * 64, 20 * 64));
  SpawnPlayer({100, 100});
  Frames(1);
  EXPECT_FLOAT_EQ(camera.GetX(), 1366 / 2.0f);
  EXPECT_FLOAT_EQ(camera.GetY(), 768 / 2.0f);
}

}  // namespace
}  // namespace Tenvik
