/*
 * Runs a steering behaviour through the AI system, calling its Update by hand, and reads the
 * result as the force on a physics body. The fixture builds one object whose seek behaviour is
 * given pointers to an agent and to a target on the right, so the expected force is 400 along x.
 * Only the AI system is updated, so no physics step consumes the force in between.
 */
#include "ai/AISystem.h"

#include <gtest/gtest.h>

#include "ai/AISteering.h"
#include "ai/SteeringAgent.h"
#include "ai/SteeringSeek.h"
#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "objects/EventHub.h"
#include "objects/Factory.h"
#include "objects/Transform.h"
#include "physics/PhysicsBody.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

// An object with a body and a steering component seeking a point 30 units to its right.
class AISystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ai = new AISystem();
    engine.AddSystem(ai);
    object = factory.NewObject();
    object->AddComponent(BlockNew<Transform>());
    body = BlockNew<PhysicsBody>();
    body->m_mass = 1;
    object->AddComponent(body);
    steering = BlockNew<AISteering>();
    object->AddComponent(steering);
    factory.AddObject(object, false);
    object->Initialize();
    target.position = Vec2(30, 0);
    seek = steering->AddBehavior(new SteeringSeek(&agent, 400, &target));
  }
  // Runs before the members are destroyed, so the engine and the factory still exist while the hub
  // is emptied.
  void TearDown() override { ClearEventHub(); }

  Testing::MessageBoxRecorder boxes;
  Engine engine;
  Factory factory;
  AISystem* ai = nullptr;
  GameObject* object = nullptr;
  PhysicsBody* body = nullptr;
  AISteering* steering = nullptr;
  SteeringAgent agent;
  SteeringTarget target;
  int seek = -1;
};

TEST_F(AISystemTest, TheFirstBehaviourAddedIsActiveAndItsForceReachesTheBodyFromTheSecondFrame) {
  EXPECT_EQ(steering->GetActiveBehavior(), seek);
  ASSERT_EQ(ai->GetComponents().size(), 1u);
  ai->Update(0.016f);  // finds the body
  EXPECT_FLOAT_EQ(body->GetForce().x, 0);
  ai->Update(0.016f);
  EXPECT_FLOAT_EQ(body->GetForce().x, 400);
  EXPECT_FLOAT_EQ(body->GetForce().y, 0);
}

TEST_F(AISystemTest, NoActiveBehaviourAddsNoForce) {
  steering->SetActiveBehavior(AISteering::kNone);
  for (int i = 0; i < 3; ++i) ai->Update(0.016f);
  EXPECT_FLOAT_EQ(body->GetForce().x, 0);
  EXPECT_FLOAT_EQ(steering->GetOutput().linear.x, 0);
}

TEST_F(AISystemTest, NothingPilesUpWhileThePauseLasts) {
  ai->Update(0.016f);
  ai->Update(0.016f);
  // Drops the 400 of the frames before, so that whatever is read later was added during or after
  // the pause.
  body->SetForce(Vec2());
  engine.SetPaused(true);
  // Had the 600 updates each added their force, 240000 would be on the body.
  for (int i = 0; i < 600; ++i) ai->Update(0.016f);
  EXPECT_FLOAT_EQ(body->GetForce().x, 0);
  engine.SetPaused(false);
  ai->Update(0.016f);
  // the first frame after the pause carries exactly one frame's force
  EXPECT_FLOAT_EQ(body->GetForce().x, 400);
}

TEST_F(AISystemTest, ADestroyedComponentLeavesTheSystem) {
  steering->Destroy();
  EXPECT_TRUE(ai->GetComponents().empty());
  // An update after the removal must not reach the destroyed component.
  ai->Update(0.016f);
}

}  // namespace
}  // namespace Tenvik
