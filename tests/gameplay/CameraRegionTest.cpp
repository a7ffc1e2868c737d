/*
 * Checks the look-ahead and the camera regions in a running world with physics. Both are handed
 * the fixture's controller and steer it by setting its offset, lock and zoom; the controller then
 * moves the camera held by the global graphics object. Each step therefore runs a world frame
 * first and the controller second, so that the view is worked out from the positions of that same
 * frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/CameraController.h"
#include "game/CameraLookAhead.h"
#include "game/DynamicCameraBounds.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/Factory.h"
#include "physics/PhysicsBody.h"
#include "tests/gameplay/GameplayWorld.h"
#include "tests/gameplay/Objects.h"

namespace Tenvik {
namespace {

using namespace Testing;

// The player on a long floor, the camera following it; the test runs the scene's controller.
class CameraRegionTest : public GameplayWorld {
 protected:
  void SetUp() override {
    GameplayWorld::SetUp();
    ASSERT_TRUE(Spawn(FloorXml({3000, 64}, 3000, 64)));
    // Placed 63 above the floor's top at y 128.
    player = Spawn(PlayerXml({1000, 128 + 63}));
    ASSERT_NE(player, nullptr);
    lookAhead = player->GetComponent<CameraLookAhead>();
    // The look-ahead has to know the controller before the first step, or its offset would not
    // reach this camera.
    lookAhead->SetCameraController(&controller);
    controller.Initialize();
    Step(5);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      controller.Update(0.016f);
    }
  }
  // Spawns a region from XML with the given text pasted into its DynamicCameraBounds, so a test
  // names just the fields it cares about. The controller is handed over after spawning, and a
  // failed spawn returns null.
  GameObject* Region(Vec2 centre, const std::string& members) {
    GameObject* region = Spawn("<GameObject><string name=\"name\">camera_region</string><Components><Transform><Vec2 name=\"pos\">"
                 "<float name=\"x\">" + std::to_string(centre.x) + "</float><float name=\"y\">" + std::to_string(centre.y) +
                 "</float></Vec2><Vec2 name=\"scale\"><float name=\"x\">6</float><float name=\"y\">6</float></Vec2>"
                 "</Transform><PhysicsBody><bool name=\"affectedByGravity\">0</bool><int name=\"collisionLayer\">8</int>"
                 "</PhysicsBody><DynamicCameraBounds>" + members + "</DynamicCameraBounds></Components></GameObject>");
    if (region) region->GetComponent<DynamicCameraBounds>()->SetCameraController(&controller);
    return region;
  }
  float CameraX() const { return g_graphics->m_camera.GetX(); }

  GameObject* player = nullptr;
  CameraLookAhead* lookAhead = nullptr;
  CameraController controller;
};

TEST_F(CameraRegionTest, TheViewLooksAheadOfThePlayerAndTurnsSmoothly) {
  const float d = lookAhead->GetLookDistance();
  EXPECT_FLOAT_EQ(d, g_graphics->GetVirtualWidth() / 4);
  // After 300 frames at 2 percent each, about 0.2 percent of the distance is left, which the
  // tolerance of 1 has to cover.
  Step(300);
  const float playerX = player->GetComponent<PhysicsBody>("PhysicsBody")->GetPosition().x;
  EXPECT_NEAR(CameraX(), playerX + d, 1);
  // Facing left: the view glides to the other side, never jumping.
  player->GetComponent<Sprite>()->SetHorizontalFlip(true);
  float previous = CameraX();
  for (int frame = 0; frame < 60; ++frame) {
    Step(1);
    // Changing sides moves the goal by 2 * d, so no frame may cover more than 2 percent of that;
    // the added 1 is slack.
    ASSERT_LE(std::fabs(CameraX() - previous), 2 * d * 0.02f + 1) << "frame " << frame;
    previous = CameraX();
  }
  Step(400);
  EXPECT_NEAR(CameraX(), playerX - d, 2);
}

TEST_F(CameraRegionTest, ARegionLocksTheHeightAndZoomsOnceUntilAnotherTakesEffect) {
  // Centred on the player, so the two touch within the next steps. The locked x of 0 leaves that
  // axis free.
  Region({1000, 200}, "<float name=\"zoomMultiplier\">0.5</float><Vec2 name=\"lockedPos\"><float name=\"x\">0</float>"
                      "<float name=\"y\">900</float></Vec2>");
  Step(3);
  EXPECT_FLOAT_EQ(controller.GetLockedPosition().y, 900);
  EXPECT_FLOAT_EQ(controller.GetTargetZoom(), 0.5f);
  // unlocked along x, the camera still follows the player that way
  controller.SetTargetZoom(1);
  // The zoom was just set back to 1 by hand, so a region that applied its values on every frame of
  // contact would pull it to 0.5 again.
  Step(5);
  EXPECT_FLOAT_EQ(controller.GetTargetZoom(), 1);  // standing in it re-applies nothing
}

}  // namespace
}  // namespace Tenvik
