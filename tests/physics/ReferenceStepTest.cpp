/*
 * Steps one generated level twice, first with the reference step and then with the ordinary one,
 * and requires equal results in every frame. Run seeds both generators, builds the level, records
 * a Frame after each step and tears everything down, so that the second run starts like the first.
 * ExpectSameRuns then compares the two recordings and checks that enough happened in them. Objects
 * are identified by the order in which they were added, since addresses differ between runs.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/BlockNew.h"
#include "engine/Random.h"
#include "graphics/Graphics.h"
#include "physics/CollisionQueries.h"
#include "physics/FluidParticleSettings.h"
#include "tests/physics/PhysicsFixture.h"

namespace Tenvik {
namespace {

using Testing::BodySpec;
using Testing::EventRecorder;
using Testing::HooksGuard;

// The ordinary step against the step as written (plain neighbour scan, tree walks one pair at a
// time, candidates gathered every pass, each stage over its whole list): a level-like scene
// stepped both ways must give the same state, frame by frame, to the last bit.
class ReferenceStepTest : public Testing::PhysicsFixture {
 protected:
  struct Options {
    bool colourParticlePairs = false;
    bool queueOutlines = false;
    int rainDrops = 0;  // falling onto the pool from above, 100 a row
  };

  // One frame of everything observable: the bodies' state, the events each object received,
  // the game actions the contact rules took and the relaxation's pairs.
  struct Frame {
    // 18 values for each object still present: position, velocity, previous position, four fluid
    // values and two colours of four channels.
    std::vector<float> numbers;
    // Two entries for an object still present, destroyed (2 or 0) and then off screen (1 or 0),
    // but a single -1 for one that is gone.
    std::vector<int> flags;
    std::vector<std::string> events;
    std::vector<std::string> actions;
    // Two entries for each pair, the indices of bodyA and bodyB.
    std::vector<int> fluidPairs;
    std::size_t outlineVertices = 0;
  };

  ReferenceStepTest() {
    GetPhysicsGameHooks().playDirtDestroyed = [this](GameObject& tile) { Act("dirt", tile); };
    GetPhysicsGameHooks().isPlayerDead = [this](GameObject&) { return playerDead; };
    // Killing the player sets the flag that isPlayerDead reports, so the rules see the death from
    // then on, as they would in a game.
    GetPhysicsGameHooks().killPlayer = [this](GameObject& player) {
      Act("kill", player);
      playerDead = true;
    };
    GetPhysicsGameHooks().playSound = [this](GameObject& object, const std::string& sound) {
      Act("sound " + sound, object);
    };
    // Fixed answers: nobody rides anything in either run.
    GetPhysicsGameHooks().isRiding = [](GameObject&) { return false; };
    GetPhysicsGameHooks().riddenBody = [](GameObject&) { return nullptr; };
  }

  // Logs the object's index instead of its address, so that the text is equal in both runs. The
  // object must have a body.
  void Act(const std::string& what, GameObject& object) {
    actions.push_back(what + " " + std::to_string(IndexOf(&Body(&object))));
  }

  // Gives -1 for a body that Add did not register, null included.
  int IndexOf(const PhysicsBody* body) const {
    auto it = indices.find(body);
    return it == indices.end() ? -1 : it->second;
  }

  // The index is the object's position in the list, so the order of the Add calls in BuildLevel
  // numbers the scene and must not depend on the kind of step.
  GameObject* Add(const std::string& name, const BodySpec& spec,
                  const std::vector<std::string>& stubs = {}, Component* extra = nullptr) {
    std::vector<Component*> components;
    for (const std::string& stub : stubs) components.push_back(BlockNew<Testing::NamedStub>(stub));
    if (extra) components.push_back(extra);
    GameObject* object = SpawnWith(name, spec, components);
    indices[&Body(object)] = static_cast<int>(objects.size());
    objects.push_back(object);
    return object;
  }

  static BodySpec Drop() {
    BodySpec drop;
    drop.shape = Particle;
    drop.radius = 8;
    drop.mass = 1;
    drop.layer = 3;
    drop.collidesWith = {2, 0};
    return drop;
  }

  // A basin of tiles with a shelf, crates and balls above it, a crab, a player, a rider on a
  // moving crate, dirt tiles, and a pool of water with thrown, held and flying drops.
  void BuildLevel(std::mt19937& random, const Options& options) {
    // Every random value of the level comes from one generator in a fixed sequence, so one more
    // draw anywhere changes all that is built after it.
    std::uniform_real_distribution<float> unit(0, 1);
    BodySpec tile;
    tile.isStatic = true;
    tile.gravity = false;
    tile.layer = 2;
    // The floor is 36 tiles of 64, so x runs from 0 to 2304 and its top is at 64. The walls leave
    // 64 to 2240 free between them.
    for (int c = 0; c < 36; ++c) {
      tile.position = Vec2(c * 64 + 32.0f, 32);
      Add("tile", tile);
    }
    for (int r = 1; r < 9; ++r)
      for (float x : {32.0f, 35 * 64 + 32.0f}) {
        tile.position = Vec2(x, r * 64 + 32.0f);
        Add("tile", tile);
      }
    for (int c = 14; c < 20; ++c) {
      tile.position = Vec2(c * 64 + 32.0f, 420);
      Add("tile", tile);
    }

    BodySpec dirt;
    dirt.shape = Circle;
    dirt.radius = 16;
    dirt.isStatic = true;
    dirt.layer = 2;
    for (float x : {600.0f, 1500.0f, 1900.0f}) {
      dirt.position = Vec2(x, 300);
      Add("dirt", dirt, {"WaterTileLogic"});
    }

    for (int i = 0; i < 12; ++i) {
      BodySpec crate;
      crate.position = Vec2(150 + i * 170.0f, 520 + unit(random) * 200);
      crate.mass = 1 + static_cast<float>(i % 3);
      crate.collidesWith = {2, 0, 3};
      // Crates 1, 5 and 9 get a five-sided outline, the others keep the default box.
      if (i % 4 == 1) crate.vertices = {{-20, 30}, {25, 20}, {20, -25}, {-30, -20}, {-35, 5}};
      Body(Add("crate", crate)).SetVelocity((unit(random) - 0.5f) * 300, 0);
    }
    for (int i = 0; i < 4; ++i) {
      BodySpec ball;
      ball.shape = Circle;
      ball.radius = 12;
      ball.mass = 1;
      ball.position = Vec2(300 + i * 400.0f, 800);
      ball.collidesWith = {2, 0, 3};
      Add("ball", ball);
    }

    BodySpec crab;
    crab.shape = Circle;
    crab.radius = 20;
    crab.mass = 1;
    // The crab's top is at 620 and the player's bottom at 668, so they start 48 apart, above the
    // shelf. Layer 1 in the crab's list is the player's.
    crab.position = Vec2(1050, 600);  // the player falls onto it
    crab.collidesWith = {2, 0, 1};
    Add("crab", crab, {"FluidCrab"});

    BodySpec player;
    player.position = Vec2(1050, 700);
    player.mass = 1;
    player.layer = 1;
    player.collidesWith = {2, 0};
    Add("player", player, {"Controller", "Sound", "RideAnimal"}, BlockNew<CollisionQueries>());

    BodySpec platform;
    platform.position = Vec2(1150, 470);
    platform.mass = 4;
    platform.gravity = false;
    platform.collidesWith = {0, 2};
    Body(Add("platform", platform)).SetVelocity(120, 0);
    BodySpec rider;
    // The rider's bottom is at 508, 6 above the platform's top at 502, so it has only a short drop
    // onto the moving crate.
    rider.position = Vec2(1150, 540);
    rider.mass = 1;
    rider.collidesWith = {0};
    Add("rider", rider, {"SnapToDynamicGround"}, BlockNew<CollisionQueries>());

    for (int i = 0; i < 2400; ++i) {
      BodySpec drop = Drop();
      auto* settings = BlockNew<FluidParticleSettings>();
      if (i < 2000) {
        // The first 2000 drops form 20 rows of 100. Drop 1234 is in column 34 of row 12, at x 804
        // to 808 and y 296. The last column ends at 2173, inside the right wall.
        drop.position = Vec2(90 + (i % 100) * 21.0f + unit(random) * 4, 80 + (i / 100) * 18.0f);
      } else {
        drop.position = Vec2(unit(random) * 2200, 500 + unit(random) * 600);
      }
      // Each of these three starts 22 above the centre of a dirt tile, less than the 16 + 8 of the
      // two radii, so it touches the dirt from the first step. The random position is drawn and
      // then replaced, which leaves the sequence of draws as it was.
      if (i >= 2397) drop.position = Vec2(std::vector<float>{600, 1500, 1900}[static_cast<size_t>(i - 2397)], 322);  // thrown at the dirt
      GameObject* object = Add("drop", drop, {}, settings);
      if (i >= 2000) Body(object).SetVelocity((unit(random) - 0.5f) * 900, (unit(random) - 0.5f) * 900);
      if (i >= 2397) Body(object).SetVelocity(0, -600);
      if (i >= 2300) settings->SetThrown(true);
      // Every 97th drop is held, 25 in all. Drop 2328 is both thrown and held.
      if (i % 97 == 0) settings->SetHeld(true);
    }
    for (int i = 0; i < options.rainDrops; ++i) {
      BodySpec drop = Drop();
      drop.position = Vec2(100 + (i % 100) * 21.0f + unit(random) * 4, 800 + (i / 100) * 18.0f);
      Add("drop", drop, {}, BlockNew<FluidParticleSettings>());
    }
  }

  void Snapshot(Frame& frame) {
    // Taken by reference, so that clearing the pointer below changes the list. The empty slot
    // stays, because removing it would shift the index of every later object.
    for (GameObject*& object : objects) {
      if (!object) {
        frame.flags.push_back(-1);  // gone since an earlier frame
        continue;
      }
      const PhysicsBody& body = Body(object);
      const Vec2 p = body.GetPosition(), v = body.GetVelocity(), q = body.GetPreviousPosition();
      for (float n : {p.x, p.y, v.x, v.y, q.x, q.y, body.GetDensity(), body.GetNearDensity(),
                      body.GetPressure(), body.GetNearPressure()})
        frame.numbers.push_back(n);
      for (const Color& c : {body.GetShapeColor(), body.GetAABBColor()})
        for (float n : {c.r, c.g, c.b, c.a}) frame.numbers.push_back(n);
      frame.flags.push_back(object->IsDestroyed() ? 2 : 0);
      frame.flags.push_back(body.IsOffScreen() ? 1 : 0);
      if (object->IsDestroyed()) object = nullptr;  // freed by the next update
    }
    for (size_t k = 0; k < objects.size(); ++k) {
      // Events are listed object by object, each in the order received, so the order between
      // different objects is not compared.
      for (const EventRecorder::Record& r : recorders[k].records)
        frame.events.push_back(std::to_string(k) + " " + r.name + " " +
                               std::to_string(IndexOf(r.bodyA)) + " " + std::to_string(IndexOf(r.bodyB)));
      recorders[k].records.clear();
    }
    // The frame's list is still empty, so the swap also clears the log for the next frame.
    frame.actions.swap(actions);
    const auto& pairs = World().GetFluidPairs();
    // Goes by the pair count and not by the size of the list, so entries beyond the count are left
    // out.
    for (unsigned int k = 0; k < World().GetFluidPairCount(); ++k) {
      frame.fluidPairs.push_back(IndexOf(pairs[k].bodyA));
      frame.fluidPairs.push_back(IndexOf(pairs[k].bodyB));
    }
  }

  std::vector<Frame> Run(bool reference, const Options& options, int frames) {
    // Both generators restart from the same seeds in each run: this one for the engine's own
    // random numbers, the next for the level.
    SRand(17);
    std::mt19937 random(23);
    // The first run may have killed the player, and the second must start with a live one.
    playerDead = false;
    World().SetReferenceStep(reference);
    World().SetParticlePairColouring(options.colourParticlePairs);
    World().SetDebugOutlinesQueued(options.queueOutlines);
    g_graphics->m_camera.MoveTo(900, 400);
    World().Step(Physics::kStep);  // an empty world's first step only finds the camera
    BuildLevel(random, options);
    // Every body that is not water, and every tenth drop, records its events.
    recorders = std::vector<EventRecorder>(objects.size());
    for (size_t k = 0; k < objects.size(); ++k)
      if (Body(objects[k]).GetShape() != Particle || k % 10 == 0) recorders[k].Listen(objects[k]);

    std::vector<Frame> run(static_cast<size_t>(frames));
    for (Frame& frame : run) {
      // The update comes before the step and frees what the last step destroyed. Snapshot has
      // dropped those pointers by then.
      UpdateObjects();
      World().Step(Physics::kStep);
      const std::size_t linesBefore = g_graphics->GetDebugLineVertexCount();
      Snapshot(frame);
      World().DrawDebug();
      // The count goes on growing from frame to frame, so only the difference belongs to this
      // DrawDebug.
      frame.outlineVertices = g_graphics->GetDebugLineVertexCount() - linesBefore;
    }
    // The recorders let go while the run's remaining objects still exist. DestroyAll only marks
    // those objects, and the update after it frees them. Clearing the two lists makes the next run
    // count from index 0 again.
    for (EventRecorder& recorder : recorders) recorder.Forget();
    factory->DestroyAll();
    UpdateObjects();
    World().Clear();
    objects.clear();
    indices.clear();
    return run;
  }

  void ExpectSameRuns(const Options& options, int frames) {
    const std::vector<Frame> expected = Run(true, options, frames);
    ASSERT_FALSE(HasFailure());
    const std::vector<Frame> actual = Run(false, options, frames);
    // Counting the expected run is enough, since the totals are checked only after every frame has
    // matched.
    std::size_t events = 0, actionCount = 0, offScreen = 0;
    for (size_t f = 0; f < expected.size(); ++f) {
      const Frame& e = expected[f];
      const Frame& a = actual[f];
      ASSERT_EQ(e.numbers.size(), a.numbers.size()) << "frame " << f;
      // A plain == with no tolerance, so a NAN fails even if both runs have it. While no object is
      // gone, k / 18 is the object and k % 18 the value: number 40 is object 2, value 4, its
      // previous x.
      for (size_t k = 0; k < e.numbers.size(); ++k)
        ASSERT_EQ(e.numbers[k], a.numbers[k]) << "frame " << f << ", number " << k;
      ASSERT_EQ(e.flags, a.flags) << "frame " << f;
      ASSERT_EQ(e.events, a.events) << "frame " << f;
      ASSERT_EQ(e.actions, a.actions) << "frame " << f;
      ASSERT_EQ(e.fluidPairs, a.fluidPairs) << "frame " << f;
      ASSERT_EQ(e.outlineVertices, a.outlineVertices) << "frame " << f;
      events += e.events.size();
      actionCount += e.actions.size(); for (auto& s : e.actions) printf("f%zu %s\n", f, s.c_str());
      // A 1 can only mean off screen, because destroyed is written as 2 and gone as -1.
      for (int flag : e.flags) offScreen += flag == 1 ? 1 : 0;
    }
    // The scene exercises what it is meant to.
    EXPECT_GT(events, 1000u);
    EXPECT_GE(actionCount, 3u);  // dirt washed away
    EXPECT_GT(offScreen, 0u);
  }

  Graphics graphics;  // not started: it keeps the camera and collects the outlines
  // Empties the hooks, which hold a pointer to this test, before the base fixture and its engine
  // go.
  HooksGuard guard;
  std::vector<GameObject*> objects;
  std::map<const PhysicsBody*, int> indices;
  std::vector<EventRecorder> recorders;
  std::vector<std::string> actions;
  bool playerDead = false;
};

TEST_F(ReferenceStepTest, StepsALevelExactlyAsWritten) { ExpectSameRuns(Options(), 90); }

// Ten thousand particles and more: the step keeps the particles' leaves in a grid as well.
TEST_F(ReferenceStepTest, AFloodStepsExactlyAsWrittenToo) {
  Options options;
  // Together with the 2400 drops of the level this makes 10400 particles. The checks on events and
  // actions apply here too and must be met within 12 frames.
  options.rainDrops = 8000;
  ExpectSameRuns(options, 12);
}

TEST_F(ReferenceStepTest, ColoursAndOutlinesMatchTooWhenDrawn) {
  Options options;
  // The colours are among the numbers of each snapshot and the outlines are counted by their
  // vertices, so both options take part in the comparison.
  options.colourParticlePairs = true;
  options.queueOutlines = true;
  ExpectSameRuns(options, 30);
}

}  // namespace
}  // namespace Tenvik
