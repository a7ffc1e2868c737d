/*
 * Drives one CollisionQueries component with hand-made contact manifolds and checks what it
 * reports about ground and fluid. The fixture gives the component to a gravity-free walker and
 * spawns a static floor and a movable crate as contact partners. A test dispatches its contacts
 * first, then calls Update, then asks, because the answers change at the update and not when a
 * contact arrives. The fluid test instead takes its contact from a real world step.
 */
#include "physics/CollisionQueries.h"

#include <gtest/gtest.h>

#include "engine/BlockNew.h"
#include "objects/EventHub.h"
#include "physics/Manifold.h"
#include "tests/physics/PhysicsFixture.h"

namespace Tenvik {
namespace {

using Testing::BodySpec;

class CollisionQueriesTest : public Testing::PhysicsFixture {
 protected:
  CollisionQueriesTest() {
    queries = BlockNew<CollisionQueries>();
    queries->m_checkForGroundCollision = true;
    queries->m_checkForFluidCollision = true;
    BodySpec spec;
    spec.gravity = false;
    me = SpawnWith("walker", spec, {queries});
    BodySpec floor;
    floor.position = Vec2(0, -500);
    floor.isStatic = true;
    ground = &Body(Spawn("floor", floor));
    BodySpec crate;
    crate.position = Vec2(500, -500);
    crate.gravity = false;
    box = &Body(Spawn("crate", crate));
  }
  // A contact towards `other` whose direction from this body has the given y.
  void Contact(PhysicsBody& other, float towardsY, bool meFirst = true) {
    // The normal runs from bodyA to bodyB, so it is negated when the walker is second: towardsY -1
    // gives (0, -1) one way and (0, 1) the other, and both mean that the other body lies below.
    Manifold m;
    m.bodyA = meFirst ? &Body(me) : &other;
    m.bodyB = meFirst ? &other : &Body(me);
    m.normal = Vec2(0, meFirst ? towardsY : -towardsY);
    m.hasContact = true;
    DispatchEvent(me->GetId(), EventType::Manifolds, &m);
  }

  CollisionQueries* queries = nullptr;
  GameObject* me = nullptr;
  PhysicsBody* ground = nullptr;
  PhysicsBody* box = nullptr;
};

TEST_F(CollisionQueriesTest, FourContactsOnStaticGroundAnswerAtTheNextUpdate) {
  // The walker is first in passes 0 and 2 and second in 1 and 3, so contacts from both sides of a
  // pair are counted together.
  for (int pass = 0; pass < 4; ++pass) Contact(*ground, -1, pass % 2 == 0);
  queries->Update(0.016f);
  EXPECT_TRUE(queries->IsOnGround());
  EXPECT_TRUE(queries->IsOnStaticGround());
  queries->Update(0.016f);
  EXPECT_TRUE(queries->IsOnGround());  // remembered
  EXPECT_FALSE(queries->IsOnStaticGround());
  // With the update above this makes seven in a row without a contact, by which time the ground
  // memory must have run out.
  for (int frame = 0; frame < 6; ++frame) queries->Update(0.016f);
  EXPECT_FALSE(queries->IsOnGround());
}

TEST_F(CollisionQueriesTest, SeventyHundredthsDownIsNotGroundButSeventyOneIs) {
  // The x part of the normal is 0 here, so the y part alone decides; the limit lies between 0.70
  // and 0.71.
  for (int i = 0; i < 4; ++i) Contact(*ground, -0.7f);
  queries->Update(0.016f);
  EXPECT_FALSE(queries->IsOnGround());
  for (int i = 0; i < 4; ++i) Contact(*ground, -0.71f);
  queries->Update(0.016f);
  EXPECT_TRUE(queries->IsOnGround());
}

TEST_F(CollisionQueriesTest, ACrateIsGroundButNotStatic) {
  for (int i = 0; i < 4; ++i) Contact(*box, -1);
  queries->Update(0.016f);
  EXPECT_TRUE(queries->IsOnGround());
  EXPECT_FALSE(queries->IsOnStaticGround());
}

TEST_F(CollisionQueriesTest, WaterUnderfootIsNeverGroundAndContactsOfOthersAreIgnored) {
  BodySpec drop;
  drop.shape = Particle;
  drop.radius = 8;
  drop.position = Vec2(0, -30);
  drop.gravity = false;
  PhysicsBody& water = Body(Spawn("drop", drop));
  for (int i = 0; i < 4; ++i) Contact(water, -1);
  // Neither body of this manifold is the walker, though it is sent to the walker's id. It arrives
  // before the same Update as the water contacts, so a wrong count from either group would show up
  // as ground.
  Manifold others;
  others.bodyA = ground;
  others.bodyB = box;
  others.normal = Vec2(0, 1);
  for (int i = 0; i < 4; ++i) DispatchEvent(me->GetId(), EventType::Manifolds, &others);
  queries->Update(0.016f);
  EXPECT_FALSE(queries->IsOnGround());
}

TEST_F(CollisionQueriesTest, TouchingFluidIsTheParticlesObjectWhileItLives) {
  BodySpec drop;
  drop.shape = Particle;
  drop.radius = 8;
  drop.gravity = false;
  GameObject* water = Spawn("drop", drop);
  World().Step(0.016f);
  queries->Update(0.016f);
  EXPECT_EQ(queries->GetTouchingFluid(), water);
  // This step records the contact afresh, and the particle is destroyed before an update has used
  // that record.
  World().Step(0.016f);
  factory->DestroyObject(water);
  factory->Update(0.016f);  // frees it; the queries update reads what the step recorded
  EXPECT_EQ(queries->GetTouchingFluid(), nullptr);
}

TEST_F(CollisionQueriesTest, WithoutTheGroundFlagNothingCountsAsGround) {
  // Adding the contacts directly goes round the event path, so the negative answers cannot come
  // from events that were dropped on the way.
  queries->m_checkForGroundCollision = false;
  queries->AddGroundContact();
  queries->AddGroundContact();
  queries->AddGroundContact();
  queries->Update(0.016f);
  EXPECT_FALSE(queries->IsOnGround());
  EXPECT_FALSE(queries->IsOnStaticGround());
}

}  // namespace
}  // namespace Tenvik
