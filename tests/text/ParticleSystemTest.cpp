/*
 * Checks the particle system's spawning, movement, ageing and ending, and the files that describe
 * such systems. The first fixture builds each system in code, lets the test change its settings,
 * and then initialises it and advances it in fixed steps of 0.016 s, so results can be worked out
 * by hand. The second writes small XML files and creates objects from them through the factory.
 * The last test loads the shipped files and checks that their values lie within what the system
 * accepts.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "graphics/ParticleSystem.h"
#include "graphics/Sprite.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "objects/XmlLoader.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

// The length of one fixed step in seconds; the expected positions and angles are worked out from
// it.
constexpr float kStep = 0.016f;

// Particle systems on objects of their own, without a graphics device: the template sprite
// and each particle's sprite are plain components.
class Particles : public ::testing::Test {
 protected:
  void SetUp() override {
    m_engine.SetFixedStep(true);
    // A fixed seed makes the random choices the same on each run.
    SRand(5);
  }
  void TearDown() override {
    // The objects go while m_engine still exists, since members are destroyed only after TearDown.
    for (GameObject* object : m_objects) DeleteTemplate(object);
  }

  // A quiet system: spawning only when the test asks, particles that live a second.
  ParticleSystem* MakeSystem(bool withSprite = true) {
    GameObject* object = BlockNew<GameObject>();
    m_objects.push_back(object);
    auto* transform = BlockNew<Transform>();
    // Away from the origin, so that a particle placed at the object can be told from one left at
    // zero.
    transform->pos = Vec2(50, 60);
    object->AddComponent(transform);
    if (withSprite) {
      auto* sprite = BlockNew<Sprite>();
      sprite->ChangeTexture("template_texture");
      // The sprite is only a template: it stays hidden, while the particles made from it are
      // visible.
      sprite->m_visible = false;
      sprite->SetAlpha(0.5f);
      object->AddComponent(sprite);
    }
    auto* system = BlockNew<ParticleSystem>();
    system->m_active = true;
    system->m_maxParticles = 100;
    system->m_particleLifespan = MinMax(1, 1);
    // An interval of 1000 s is never reached in these tests, so particles come only from
    // EmitParticle unless a test shortens it. Initialize is left to the caller, so that settings
    // can still be changed first.
    system->m_particleSpawnInterval = MinMax(1000, 1000);
    object->AddComponent(system);
    return system;
  }

  static void Step(ParticleSystem* system, int steps) {
    // If the argument did count, one step would be a whole second and the step counts in these
    // tests would no longer fit.
    for (int i = 0; i < steps; ++i) system->Update(1.0f);  // the frame time is not used
  }

  static const ParticleSystem::Particle& Only(const ParticleSystem* system) {
    // Checked first because front() needs a particle to be there.
    EXPECT_EQ(system->GetParticleCount(), 1u);
    return system->GetParticles().front();
  }

  Testing::WarningRecorder m_warnings;
  Engine m_engine;
  std::vector<GameObject*> m_objects;
};

TEST_F(Particles, SpawnsWheneverTheTimerPassesTheInterval) {
  ParticleSystem* system = MakeSystem();
  system->m_particleSpawnInterval = MinMax(0.1f, 0.1f);
  ASSERT_TRUE(system->Initialize());
  // Six steps make 0.096 s, just short of the 0.1 s interval.
  Step(system, 6);
  EXPECT_EQ(system->GetParticleCount(), 0u);
  Step(system, 1);  // 0.112 s
  EXPECT_EQ(system->GetParticleCount(), 1u);
  Step(system, 9);  // 0.256 s; the second came at 0.208
  EXPECT_EQ(system->GetParticleCount(), 2u);
  // A spawn takes the interval off the timer and keeps the rest: 0.256 - 2 * 0.1 = 0.056. Setting
  // the timer to zero at each spawn would put the second one at 0.224 s and leave 0.032.
  EXPECT_NEAR(system->GetSpawnTimer(), 0.056f, 1e-5f);
}

// With room for none, both ways of spawning are refused, by hand and by the timer, though 16
// spawns fall due in each step.
TEST_F(Particles, NoRoomMeansNoSpawn) {
  ParticleSystem* system = MakeSystem();
  system->m_maxParticles = 0;
  system->m_particleSpawnInterval = MinMax(0.001f, 0.001f);
  ASSERT_TRUE(system->Initialize());
  EXPECT_FALSE(system->EmitParticle());
  Step(system, 50);
  EXPECT_EQ(system->GetParticleCount(), 0u);
  EXPECT_TRUE(m_warnings.SawContaining("maxParticles is 0"));
}

// With no interval the timer never runs short, so only the particle limit ends the spawning within
// a step.
TEST_F(Particles, ZeroIntervalFillsTheSystemInOneStepAndStops) {
  ParticleSystem* system = MakeSystem();
  system->m_maxParticles = 25;
  system->m_particleSpawnInterval = MinMax(0, 0);
  ASSERT_TRUE(system->Initialize());
  Step(system, 1);
  EXPECT_EQ(system->GetParticleCount(), 25u);
  // The four steps add up to 0.064 s, far below the one second lifespan, so no particle dies and
  // makes room.
  Step(system, 3);
  EXPECT_EQ(system->GetParticleCount(), 25u);
}

TEST_F(Particles, ParticleLivesUntilItsAgePassesItsLifespanAndGoesOneStepLater) {
  ParticleSystem* system = MakeSystem();
  system->m_particleLifespan = MinMax(0.05f, 0.05f);
  ASSERT_TRUE(system->Initialize());
  ASSERT_TRUE(system->EmitParticle());
  // Three steps give an age of 0.048, still below 0.05.
  Step(system, 3);
  EXPECT_FALSE(Only(system).dead);
  Step(system, 1);  // age 0.064
  // The dead particle is still in the list here, as the count inside Only shows; the next step
  // removes it.
  EXPECT_TRUE(Only(system).dead);
  Step(system, 1);
  EXPECT_EQ(system->GetParticleCount(), 0u);
}

// The alpha fades once at spawn and again in each step, while the scale starts shrinking only with
// the first step.
TEST_F(Particles, MovesFadesAndShrinksOncePerStep) {
  ParticleSystem* system = MakeSystem();
  system->m_particleSpeed = MinMax(100, 100);
  system->m_particleSpawnAngle = MinMax(90, 90);
  system->m_particleScale = MinMax(2, 2);
  system->m_particleAngularVelocity = MinMax(50, 50);
  system->m_scaleDownFactor = 0.5f;
  system->m_fadeoutFactor = 0.9f;
  ASSERT_TRUE(system->Initialize());
  ASSERT_TRUE(system->EmitParticle());
  const ParticleSystem::Particle& particle = Only(system);
  Sprite* sprite = particle.sprite;
  EXPECT_TRUE(sprite->IsVisible());
  EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.5f * 0.9f);  // faded once at spawn
  EXPECT_FLOAT_EQ(sprite->GetTransform()->pos.x, 50);
  EXPECT_FLOAT_EQ(sprite->GetTransform()->scale.x, 2);

  Step(system, 2);
  // Compared with a tolerance because the cosine of 90 degrees is not exactly zero in floating
  // point.
  EXPECT_NEAR(sprite->GetTransform()->pos.x, 50, 1e-4f);
  // At 90 degrees the whole speed goes into y: 60 + 2 * 100 * 0.016 = 63.2.
  EXPECT_NEAR(sprite->GetTransform()->pos.y, 60 + 2 * 100 * kStep, 1e-4f);
  // 2 * 0.5 * 0.5, one factor for each of the two steps.
  EXPECT_FLOAT_EQ(sprite->GetTransform()->scale.x, 0.5f);
  EXPECT_FLOAT_EQ(sprite->GetTransform()->scale.y, 0.5f);
  EXPECT_NEAR(sprite->GetTransform()->angle, 2 * 50 * kStep, 1e-5f);
  // Three fades, one at spawn and two from the steps: 0.5 * 0.729 = 0.3645.
  EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.5f * 0.9f * 0.9f * 0.9f);
}

// Gravity is divided by the mass and not multiplied by the step's length. After three steps the
// velocity is 24 for masses 0 and 1, and 6 for mass 4.
TEST_F(Particles, GravityIsAddedPerStepAndAZeroMassCountsAsOne) {
  for (float mass : {0.0f, 1.0f, 4.0f}) {
    ParticleSystem* system = MakeSystem();
    system->m_gravityFactor = 8;
    system->m_particleMass = MinMax(mass, mass);
    ASSERT_TRUE(system->Initialize());
    ASSERT_TRUE(system->EmitParticle());
    Step(system, 3);
    const float inverseMass = mass == 0 ? 1 : 1 / mass;
    EXPECT_FLOAT_EQ(Only(system).velocity.y, 3 * 8 * inverseMass) << mass;
  }
}

TEST_F(Particles, WhilePausedNothingMovesAgesOrSpawns) {
  ParticleSystem* system = MakeSystem();
  system->m_particleSpeed = MinMax(100, 100);
  // Room for more and an interval shorter than a step: every running step spawns.
  system->m_particleSpawnInterval = MinMax(0.01f, 0.01f);
  ASSERT_TRUE(system->Initialize());
  ASSERT_TRUE(system->EmitParticle());
  const Vec2 before = Only(system).position;
  m_engine.SetPaused(true);
  Step(system, 10);
  EXPECT_FLOAT_EQ(Only(system).position.x, before.x);
  EXPECT_FLOAT_EQ(Only(system).age, 0);
  EXPECT_FLOAT_EQ(system->GetTimeActive(), 0);
  m_engine.SetPaused(false);
  Step(system, 1);
  EXPECT_GT(system->GetParticles().front().position.x, before.x);
  // One running step adds one particle. Had the spawn timer run during the ten paused steps, it
  // would hold 0.176 s by now, enough for about 17 spawns.
  EXPECT_EQ(system->GetParticleCount(), 2u);
}

// The endpoint is an offset from the object, not a place in the world: from (50, 60) the segment
// reaches to (250, 60).
TEST_F(Particles, LineEmitterSpawnsAlongItsSegment) {
  ParticleSystem* system = MakeSystem();
  system->m_emitter = ParticleSystem::LineEmitter;
  system->m_lineEndpoint = Vec2(200, 0);
  ASSERT_TRUE(system->Initialize());
  // Both start far outside the segment, so the first particle replaces them.
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(system->EmitParticle());
    const Vec2 p = system->GetParticles().back().position;
    EXPECT_FLOAT_EQ(p.y, 60);
    lowest = std::min(lowest, p.x);
    highest = std::max(highest, p.x);
  }
  EXPECT_GE(lowest, 50);
  EXPECT_LE(highest, 250);
  // Within the segment's length of 200, a spread above 100 shows that the particles do not gather
  // at one end.
  EXPECT_GT(highest - lowest, 100);
}

TEST_F(Particles, UnknownEmitterLeavesPositionAndVelocityAtZero) {
  ParticleSystem* system = MakeSystem();
  // A value the system has no emitter for. Emitting still succeeds, but neither the object's place
  // nor the speed of 100 is used.
  system->m_emitter = 7;
  system->m_particleSpeed = MinMax(100, 100);
  ASSERT_TRUE(system->Initialize());
  ASSERT_TRUE(system->EmitParticle());
  EXPECT_FLOAT_EQ(Only(system).position.x, 0);
  EXPECT_FLOAT_EQ(Only(system).velocity.x, 0);
  EXPECT_FLOAT_EQ(Only(system).velocity.y, 0);
}

// With a count of 0 the particles keep the template sprite's texture, and a count above the three
// slots, such as 10, is held to three.
struct TextureCase {
  unsigned int numTextures;
  std::set<std::string> expected;
};

class ParticleTextures : public Particles, public ::testing::WithParamInterface<TextureCase> {};

TEST_P(ParticleTextures, ParticlesPickAmongTheFirstTextures) {
  ParticleSystem* system = MakeSystem();
  system->m_numTextures = GetParam().numTextures;
  system->m_texture[0] = "first";
  system->m_texture[1] = "second";
  system->m_texture[2] = "third";
  ASSERT_TRUE(system->Initialize());
  std::set<std::string> seen;
  // Sixty draws are plenty for each of up to three textures to turn up, which the exact comparison
  // of the sets needs.
  for (int i = 0; i < 60; ++i) {
    ASSERT_TRUE(system->EmitParticle());
    seen.insert(system->GetParticles().back().sprite->GetTexture());
  }
  EXPECT_EQ(seen, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, ParticleTextures,
                         ::testing::Values(TextureCase{0, {"template_texture"}},
                                           TextureCase{1, {"first"}},
                                           TextureCase{2, {"first", "second"}},
                                           TextureCase{3, {"first", "second", "third"}},
                                           TextureCase{10, {"first", "second", "third"}}),
                         [](const auto& info) { return "Textures" + std::to_string(info.param.numTextures); });

// A missing sprite does not make Initialize fail; the system just emits nothing. With a zero
// interval, the step also has to end although no spawn can succeed.
TEST_F(Particles, WithoutASpriteThereAreNoParticles) {
  ParticleSystem* system = MakeSystem(false);
  system->m_particleSpawnInterval = MinMax(0, 0);
  ASSERT_TRUE(system->Initialize());
  EXPECT_FALSE(system->EmitParticle());
  Step(system, 20);
  EXPECT_EQ(system->GetParticleCount(), 0u);
}

// Six steps make 0.096 s, still under the limit of 0.1, and the seventh makes 0.112. The owner is
// only marked, so both it and the system can still be read afterwards.
TEST_F(Particles, ATimedSystemEndsItselfAndItsObject) {
  ParticleSystem* system = MakeSystem();
  system->m_maxTimeActive = 0.1f;
  ASSERT_TRUE(system->Initialize());
  Step(system, 6);
  EXPECT_TRUE(system->IsActive());
  EXPECT_FALSE(system->GetOwner()->IsMarkedForDeletion());
  Step(system, 1);
  EXPECT_FALSE(system->IsActive());
  EXPECT_TRUE(system->GetOwner()->IsMarkedForDeletion());
}

// Initialize does not switch on a system whose m_active is false. With the zero interval, a single
// step that ran would already fill it.
TEST_F(Particles, InactiveOrStoppedEngineMeansNoStep) {
  ParticleSystem* system = MakeSystem();
  system->m_particleSpawnInterval = MinMax(0, 0);
  system->m_active = false;
  ASSERT_TRUE(system->Initialize());
  Step(system, 3);
  EXPECT_EQ(system->GetParticleCount(), 0u);
  EXPECT_FLOAT_EQ(system->GetTimeActive(), 0);
}

TEST_F(Particles, CloneCopiesEverySettingButNoParticles) {
  ParticleSystem* system = MakeSystem();
  system->m_particleAngularVelocity = MinMax(-5, 7);
  system->m_lineEndpoint = Vec2(3, 4);
  system->m_texture[2] = "third";
  system->m_numTextures = 3;
  ASSERT_TRUE(system->Initialize());
  // The original holds a particle, so the clone's count of 0 shows that particles are left out.
  ASSERT_TRUE(system->EmitParticle());
  auto* copy = static_cast<ParticleSystem*>(system->Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->m_particleAngularVelocity.m_min, -5);
  EXPECT_FLOAT_EQ(copy->m_particleAngularVelocity.m_max, 7);
  EXPECT_FLOAT_EQ(copy->m_lineEndpoint.y, 4);
  EXPECT_EQ(copy->m_texture[2], "third");
  EXPECT_EQ(copy->m_numTextures, 3u);
  EXPECT_EQ(copy->m_maxParticles, 100u);
  EXPECT_EQ(copy->GetParticleCount(), 0u);
  EXPECT_EQ(copy->GetOwner(), nullptr);
  // The clone belongs to no object, so TearDown would not reach it and the test has to delete it.
  DeleteComponent(copy);
}

// Particle files read through the object loader, as the game reads them.
class ParticleFiles : public ::testing::Test {
 protected:
  void SetUp() override { m_engine.SetFixedStep(true); }

  // Takes the count and the interval as text, so a test can write values that do not fit the
  // member's type. The particles live 5 s, so none dies during a test.
  std::string ParticleFile(const std::string& name, const std::string& maxParticles,
                           const std::string& interval) {
    return m_dir.Write(name + ".xml",
                       "<GameObject><string name=\"name\">" + name + "</string><Components>"
                       "<Transform/><Sprite><bool name=\"visible\">0</bool></Sprite><ParticleSystem>"
                       "<int name=\"maxParticles\">" + maxParticles + "</int>"
                       "<bool name=\"active\">1</bool>"
                       "<MinMax name=\"particleLifespan\"><float name=\"min\">5</float><float name=\"max\">5</float></MinMax>"
                       "<MinMax name=\"particleSpawnInterval\"><float name=\"min\">" + interval +
                       "</float><float name=\"max\">" + interval + "</float></MinMax>"
                       "</ParticleSystem></Components></GameObject>");
  }

  Testing::TempDir m_dir;
  Testing::WarningRecorder m_warnings;
  Testing::MessageBoxRecorder m_boxes;
  Engine m_engine;
  Factory m_factory;
};

TEST_F(ParticleFiles, HugeCountIsReportedWithTheObjectAndTheSystemStaysIdle) {
  // 10001 is the first count above the limit, and -1 cannot be held by the unsigned member.
  for (const char* count : {"-1", "4000000000", "10001"}) {
    SCOPED_TRACE(count);
    // The recorder keeps the warnings of earlier rounds, so each count gets its own object name
    // and cannot pass on another's warning.
    const std::string name = std::string("huge_") + (count[0] == '-' ? "minus" : count);
    GameObject* object = m_factory.CreateAndInitialize(ParticleFile(name, count, "0"));
    ASSERT_NE(object, nullptr);
    auto* system = object->GetComponent<ParticleSystem>("ParticleSystem");
    ASSERT_NE(system, nullptr);
    // The interval is 0, so a system that ran at all would fill up in the first of these steps.
    for (int i = 0; i < 5; ++i) system->Update(kStep);
    EXPECT_EQ(system->GetParticleCount(), 0u);
    EXPECT_FALSE(system->IsActive());
    EXPECT_TRUE(m_warnings.SawContaining("\"" + name + "\": maxParticles")) << name;
  }
}

// The other side of the limit: 10000 is accepted and the system stays active.
TEST_F(ParticleFiles, LargestAllowedCountStillWorks) {
  GameObject* object = m_factory.CreateAndInitialize(ParticleFile("many", "10000", "0.0001"));
  ASSERT_NE(object, nullptr);
  auto* system = object->GetComponent<ParticleSystem>("ParticleSystem");
  system->Update(kStep);
  // 0.016 s of 0.0001 s intervals
  EXPECT_GE(system->GetParticleCount(), 159u);
  // 0.016 / 0.0001 is 160, but rounding while the intervals are counted off can leave the last one
  // just short.
  EXPECT_LE(system->GetParticleCount(), 160u);
  EXPECT_TRUE(system->IsActive());
}

TEST(ShippedParticleFiles, EveryMemberIsGivenAndReadable) {
  const std::string folder = Testing::SourceDir() + "/Resources/ParticleSystems/";
  for (const char* file : {"green_fire.xml", "splash.xml"}) {
    SCOPED_TRACE(file);
    GameObject* object = BlockNew<GameObject>();
    std::string error;
    ASSERT_TRUE(LoadObject({MetaTypeOf<GameObject>(), object}, folder + file, &error)) << error;
    object->SetComponentOwners();
    auto* system = object->GetComponent<ParticleSystem>("ParticleSystem");
    auto* sprite = object->GetComponent<Sprite>("Sprite");
    ASSERT_NE(system, nullptr);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->IsVisible());
    EXPECT_TRUE(system->m_active);
    EXPECT_GT(system->m_maxParticles, 0u);
    EXPECT_LE(system->m_maxParticles, ParticleSystem::kParticleLimit);
    EXPECT_LE(system->m_numTextures, 3u);
    EXPECT_GT(system->m_particleLifespan.m_max, 0);
    // Above zero even at its shortest, so the timer and not only the particle limit sets the pace
    // of spawning.
    EXPECT_GT(system->m_particleSpawnInterval.m_min, 0);
    DeleteTemplate(object);
  }
}

}  // namespace
}  // namespace Tenvik
