/*
 * Runs small scenes through whole world steps and checks the game rules tied to certain contacts:
 * thrown water removes dirt, and a crab kills the player or eats dirt. The spawn helpers give
 * objects the names and components by which those rules pick them out. The fixture replaces the
 * global physics hooks with lambdas that log sounds and kills in its own members, so a test steps
 * the world and then reads the logs. One of those members, the death flag, also feeds back into
 * the rules.
 */
#include <gtest/gtest.h>

#include "engine/BlockNew.h"
#include "physics/CollisionQueries.h"
#include "physics/FluidParticleSettings.h"
#include "tests/physics/PhysicsFixture.h"

namespace Tenvik {
namespace {

using Testing::BodySpec;
using Testing::EventRecorder;
using Testing::HooksGuard;

class ContactRulesTest : public Testing::PhysicsFixture {
 protected:
  ContactRulesTest() {
    GetPhysicsGameHooks().playDirtDestroyed = [this](GameObject& tile) { dirtSounds.push_back(tile.GetId()); };
    GetPhysicsGameHooks().isPlayerDead = [this](GameObject&) { return playerDead; };
    GetPhysicsGameHooks().killPlayer = [this](GameObject&) {
      ++kills;
      // Later contacts see this through isPlayerDead. Crab and player overlap through the whole
      // step, so the single kill the tests expect depends on it.
      playerDead = true;
    };
    GetPhysicsGameHooks().playSound = [this](GameObject&, const std::string& name) { sounds.push_back(name); };
  }

  GameObject* Drop(Vec2 at, bool thrown) {
    BodySpec spec;
    spec.shape = Particle;
    spec.radius = 8;
    spec.position = at;
    spec.gravity = false;
    auto* settings = BlockNew<FluidParticleSettings>();
    GameObject* drop = SpawnWith("drop", spec, {settings});
    // Whether the drop can wash dirt away hangs on this flag, which is set on the component after
    // the object has been spawned.
    settings->SetThrown(thrown);
    return drop;
  }
  GameObject* Dirt(Vec2 at) {
    BodySpec spec;
    spec.shape = Circle;
    spec.radius = 16;
    spec.position = at;
    spec.isStatic = true;
    return Spawn("dirt", spec, {"WaterTileLogic"});
  }
  GameObject* Crab(Vec2 at) {
    BodySpec spec;
    spec.shape = Circle;
    spec.radius = 20;
    spec.position = at;
    spec.gravity = false;
    return Spawn("crab", spec, {"FluidCrab"});
  }
  GameObject* Player(Vec2 at) {
    BodySpec spec;
    spec.position = at;
    spec.gravity = false;
    spec.layer = 1;
    return Spawn("player", spec, {"Controller", "Sound", "RideAnimal"});
  }

  // Being a member, it is built before the constructor body replaces the hooks, and as the first
  // one here it is destroyed after the logs below.
  HooksGuard guard;
  std::vector<int> dirtSounds;
  std::vector<std::string> sounds;
  bool playerDead = false;
  int kills = 0;
};

TEST_F(ContactRulesTest, ThrownWaterWashesDirtAwayAndUnthrownWaterOnlyTouchesIt) {
  GameObject* dirt = Dirt(Vec2(0, 0));
  // The calm drop is 10 away from the other dirt, well within 8 + 16 = 24, so the thrown flag is
  // what separates this pair from the first.
  GameObject* calm = Drop(Vec2(200, 0), false);
  GameObject* otherDirt = Dirt(Vec2(200, 10));
  EventRecorder recorder;
  recorder.Listen(calm);
  GameObject* thrown = Drop(Vec2(10, 0), true);
  World().Step(0.016f);
  EXPECT_TRUE(thrown->IsDestroyed());
  EXPECT_TRUE(dirt->IsDestroyed());
  EXPECT_EQ(dirtSounds, std::vector<int>{dirt->GetId()});
  EXPECT_FALSE(calm->IsDestroyed());
  EXPECT_FALSE(otherDirt->IsDestroyed());
  EXPECT_EQ(recorder.Count("HandleDetections"), 4);
  // The destroyed bodies left the world at once.
  EXPECT_EQ(World().GetParticles().size(), 1u);
  EXPECT_EQ(World().GetStaticBodies().size(), 1u);
  recorder.Forget();
  // Frees the destroyed objects and then steps again, so that a pointer the world had kept to one
  // of them would be used here.
  UpdateObjects();
  World().Step(0.016f);
}

TEST_F(ContactRulesTest, CrabKillsThePlayerOnceWithOneOfThreeSounds) {
  Player(Vec2(0, 0));
  GameObject* crab = Crab(Vec2(40, 0));
  EventRecorder recorder;
  recorder.Listen(crab);
  // The crab reaches from x = 20 to 60 and the player ends at 32, so they overlap by 12. The rule
  // replaces the normal contact, which is why the recorder stays empty.
  World().Step(0.016f);
  EXPECT_EQ(kills, 1);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_TRUE(sounds[0] == "death_by_crab_1" || sounds[0] == "death_by_crab_2" ||
              sounds[0] == "death_by_crab_3")
      << sounds[0];
  EXPECT_TRUE(recorder.records.empty());  // no event, no contact
  World().Step(0.016f);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(sounds.size(), 1u);
  recorder.Forget();
}

TEST_F(ContactRulesTest, CrabKillsThroughTheAnimalThePlayerRides) {
  GameObject* player = Player(Vec2(1000, 0));
  BodySpec sharkSpec;
  sharkSpec.position = Vec2(0, 0);
  sharkSpec.gravity = false;
  sharkSpec.layer = 6;
  GameObject* shark = Spawn("shark", sharkSpec);
  // The player stands 1000 away, so the crab can reach them just through this hook, which names
  // the shark's body as the one being ridden.
  GetPhysicsGameHooks().riddenBody = [&](GameObject& who) {
    return &who == player ? &Body(shark) : nullptr;
  };
  Crab(Vec2(40, 0));
  World().Step(0.016f);
  EXPECT_EQ(kills, 1);
}

TEST_F(ContactRulesTest, CrabEatsDirtButIgnoresWaterAndMeetsOthersNormally) {
  GameObject* dirt = Dirt(Vec2(0, 0));
  GameObject* crab = Crab(Vec2(30, 0));
  GameObject* drop = Drop(Vec2(15, 10), false);
  BodySpec crateSpec;
  crateSpec.position = Vec2(60, 0);
  crateSpec.gravity = false;
  GameObject* crate = Spawn("crate", crateSpec);
  EventRecorder recorder;
  recorder.Listen(crate);
  // The crab touches the other three: dirt at distance 30 (limit 36), the drop at about 18 (limit
  // 28) and the crate, whose left edge is at 28. Neither the dirt nor the drop reaches the crate,
  // so its four detections come from the crab alone.
  World().Step(0.016f);
  EXPECT_TRUE(dirt->IsDestroyed());
  EXPECT_FALSE(crab->IsDestroyed());
  EXPECT_FALSE(drop->IsDestroyed());
  EXPECT_EQ(recorder.Count("HandleDetections"), 4);
  EXPECT_EQ(kills, 0);
  recorder.Forget();
}

TEST_F(ContactRulesTest, NoPlayerMeansNobodyToKill) {
  BodySpec spec;
  // The body has the player's layer and the crab overlaps it, but layer alone must not make it the
  // player.
  spec.layer = 1;
  spec.gravity = false;
  Spawn("not the player", spec);
  Crab(Vec2(40, 0));
  World().Step(0.016f);
  EXPECT_EQ(kills, 0);
  EXPECT_TRUE(sounds.empty());
}

// A player standing on dirt that thrown water washes away in the same step: the ground memory
// must not read the freed tile in the next frame.
TEST_F(ContactRulesTest, GroundMemoryOutlivesTheDirtItStoodOn) {
  auto* queries = BlockNew<CollisionQueries>();
  queries->m_checkForGroundCollision = true;
  queries->m_checkForFluidCollision = true;
  BodySpec playerSpec;
  playerSpec.position = Vec2(0, 47);
  playerSpec.gravity = false;
  playerSpec.layer = 1;
  playerSpec.collidesWith = {0};
  GameObject* player = SpawnWith("player", playerSpec, {queries});
  GameObject* dirt = Dirt(Vec2(0, 0));
  // The drop is about 22.4 from the dirt's centre, inside the 24 at which they touch, while the
  // player's lower edge at 15 is 1 deep in the dirt from above. Contact and removal thus fall in
  // the same step.
  Drop(Vec2(20, -10), true);
  World().Step(0.016f);
  EXPECT_TRUE(dirt->IsDestroyed());
  const float x = Body(player).GetPosition().x;
  UpdateObjects();  // frees the dirt, then the player's queries read the step's records
  // The ground is gone, so the remembered contact must not carry the player sideways.
  EXPECT_EQ(Body(player).GetPosition().x, x);
  EXPECT_EQ(queries->GetTouchingFluid(), nullptr);
  World().Step(0.016f);
}

}  // namespace
}  // namespace Tenvik
