/*
 * Calls the steering behaviours directly, without an engine, and checks the acceleration they ask
 * for. Agent and target are plain data handed over by pointer, so a test can move them between
 * calls and ask again. Wander also keeps a turn that adds up from call to call and draws from the
 * global generator, so tests that need exact numbers seed it first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ai/SteeringAgent.h"
#include "ai/SteeringOrientation.h"
#include "ai/SteeringSeek.h"
#include "ai/SteeringWander.h"
#include "engine/Random.h"

namespace Tenvik {
namespace {

constexpr float kPi = 3.1415927f;

TEST(SteeringSeek, AcceleratesFullyTowardsTheTargetAndNotAtAllWhenOnIt) {
  SteeringAgent agent;
  agent.position = Vec2(100, 50);
  SteeringTarget target;
  target.position = Vec2(130, 50);
  SteeringSeek seek(&agent, 400, &target);
  SteeringOutput output = seek.GetSteering();
  EXPECT_FLOAT_EQ(output.linear.x, 400);
  EXPECT_FLOAT_EQ(output.linear.y, 0);
  EXPECT_FLOAT_EQ(output.angular, 0);

  target.position = Vec2(100, 50);
  output = seek.GetSteering();
  EXPECT_FLOAT_EQ(output.linear.x, 0);
  EXPECT_FLOAT_EQ(output.linear.y, 0);

  target.position = Vec2(100 - 3, 50 - 4);  // any direction, full strength
  output = seek.GetSteering();
  // The offset (-3, -4) has length 5, so the output is 400 * (-0.6, -0.8) = (-240, -320).
  EXPECT_NEAR(output.linear.x, -240, 1e-3f);
  EXPECT_NEAR(output.linear.y, -320, 1e-3f);
}

// With no velocity the circle lies along x, 80 ahead: 300 + 80 = 380. The target point stays on
// its radius of 50 whatever the random turn.
TEST(SteeringWander, AStillAgentAimsAtTheCircleAheadOfItAlongX) {
  SRand(7);
  SteeringAgent agent;
  agent.position = Vec2(300, 200);
  SteeringWander wander(&agent, 200, 60);
  for (int call = 0; call < 50; ++call) {
    SteeringOutput output = wander.GetSteering();
    const Vec2 centre = wander.GetCircleCentre();
    EXPECT_FLOAT_EQ(centre.x, 380);
    EXPECT_FLOAT_EQ(centre.y, 200);
    EXPECT_NEAR(Length(wander.GetWanderTarget().position - centre), 50, 1e-3f);
    EXPECT_NEAR(Length(output.linear), 200, 1e-3f);
  }
}

TEST(SteeringWander, AMovingAgentCarriesTheCircleAlongItsVelocity) {
  SteeringAgent agent;
  agent.position = Vec2(0, 0);
  agent.velocity = Vec2(0, -10);
  SteeringWander wander(&agent, 200, 60);
  wander.GetSteering();
  EXPECT_NEAR(wander.GetCircleCentre().x, 0, 1e-4f);
  EXPECT_NEAR(wander.GetCircleCentre().y, -80, 1e-4f);
}

// With the classic generator seeded with 1 the first draws are 41, 18467, 6334: each call turns
// the wander point by (2 r / 32767 - 1) of the largest turn, and the turns add up.
TEST(SteeringWander, TurnsFollowTheSeededGeneratorAndAccumulate) {
  SRand(1);
  SteeringAgent agent;
  SteeringWander wander(&agent, 200, 60);
  float expected = 0;
  for (int draw : {41, 18467, 6334}) {
    wander.GetSteering();
    // The draws give -0.9975, 0.1272 and -0.6134 of kMaxTurn, -1.4837 together. One draw per call
    // is part of what is checked; a second draw would shift the sequence.
    expected += (2.0f * draw / 32767 - 1) * SteeringWander::kMaxTurn;
    EXPECT_NEAR(wander.GetWanderOrientation(), expected, 1e-5f);
  }
  // The target sits at the agent's heading plus the accumulated turn.
  const Vec2 offset = wander.GetWanderTarget().position - wander.GetCircleCentre();
  // atan2 answers within -pi to pi, so the accumulated turn must stay in that range for the
  // comparison to hold.
  EXPECT_NEAR(std::atan2(offset.y, offset.x), expected, 1e-4f);
}

TEST(SteeringWander, NoCallTurnsMoreThanTheLargestTurn) {
  SRand(12345);
  SteeringAgent agent;
  SteeringWander wander(&agent, 200, 60);
  float previous = 0;
  for (int call = 0; call < 2000; ++call) {
    wander.GetSteering();
    ASSERT_LE(std::fabs(wander.GetWanderOrientation() - previous), SteeringWander::kMaxTurn + 1e-5f);
    previous = wander.GetWanderOrientation();
  }
}

TEST(SteeringWander, TheSameSeedGivesTheSamePath) {
  auto run = [](unsigned seed) {
    SRand(seed);
    SteeringAgent agent;
    SteeringWander wander(&agent, 200, 60);
    std::vector<float> path;
    for (int step = 0; step < 300; ++step) {
      // Each output moves the agent and so feeds into the next call, which lets a single different
      // draw spread through the rest of the path.
      SteeringOutput output = wander.GetSteering();
      agent.velocity += output.linear * 0.016f;
      agent.position += agent.velocity * 0.016f;
      agent.orientation = GetNewOrientation(agent);
      path.push_back(agent.position.x);
      path.push_back(agent.position.y);
    }
    return path;
  };
  EXPECT_EQ(run(99), run(99));
  EXPECT_NE(run(99), run(100));
}

TEST(SteeringOrientation, FollowsTheVelocityAndKeepsTheHeadingWhenStill) {
  // Without velocity there is no direction to take, so the heading passed in comes back.
  EXPECT_FLOAT_EQ(GetNewOrientation(1.25f, Vec2(0, 0)), 1.25f);
  EXPECT_NEAR(GetNewOrientation(0, Vec2(0, 5)), kPi / 2, 1e-6f);
  EXPECT_NEAR(GetNewOrientation(0, Vec2(-3, 0)), kPi, 1e-6f);
  SteeringAgent agent;
  agent.orientation = 0.5f;
  EXPECT_FLOAT_EQ(GetNewOrientation(agent), 0.5f);
}

}  // namespace
}  // namespace Tenvik
