// The player's sounds, heard: every bank name the player plays is a tone of its own pitch, and
// the real mix is listened to frame by frame (OpenAL Soft's loopback device) to tell which
// sounds started, which still sound and which stopped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/OpenALAudioLibrary.h"
#include "audio/SoundManager.h"
#include "game/Controller.h"
#include "game/FluidControl.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "physics/CollisionQueries.h"
#include "physics/PhysicsBody.h"
#include "tests/gameplay/GameplayWorld.h"
#include "tests/gameplay/Objects.h"
#include "tests/support/ToneBank.h"

namespace Tenvik {
namespace {

using namespace Testing;

// Numbered variants share a voice, so a test hears "left step" whichever of the three footsteps
// was played. The pitch numbers are 3 apart and none repeats, which lets sounds that overlap be
// told apart. The names in the first column are the ones the tests ask for.
const std::vector<ToneBank::Voice> kVoices = {
    {"left step", 8, false, {"footstep_left_1", "footstep_left_2", "footstep_left_3"}},
    {"right step", 11, false, {"footstep_right_1", "footstep_right_2", "footstep_right_3"}},
    {"jump", 14, false, {"jump_start"}},
    {"landing", 17, false, {"jump_landing"}},
    {"drop", 20, false, {"water_collect_drop_1", "water_collect_drop_2", "water_collect_drop_3"}},
    {"bubbling", 23, true, {"water_collect_bubbling"}},
    {"magical", 26, true, {"water_collect_magical"}},
    {"godly", 29, true, {"water_collect_godly"}},
    {"throw", 32, false, {"water_throw_initial"}},
    {"throw loop", 35, true, {"water_throw_loop"}},
    {"splash", 38, false, {"water_submerge_splash"}},
};

constexpr int kOneShotFrames = ToneBank::kOneShotFrames;

class PlayerSoundTest : public GameplayWorld {
 protected:
  // The order matters: withSound has to be set and the tone files written before the base SetUp,
  // which registers this folder as "Sounds" and creates the sound systems. The bank is loaded only
  // afterwards, once the sound manager is running. The floor's top is at y = 128.
  void SetUp() override {
    withSound = true;
    tones.Write(dir, "Sounds");
    GameplayWorld::SetUp();
    ASSERT_NE(audio, nullptr);
    ASSERT_EQ(audio->GetOutputRate(), ToneBank::kRate);
    soundManager->LoadSoundBank();
    ASSERT_TRUE(Spawn(FloorXml({2000, 64}, 2000, 64)));
  }

  void SpawnPlayer(bool ultimate = false) {
    // The box reaches 62 below the position, so at 128 + 63 the feet start 1 above the floor and
    // the player has a tiny drop to settle.
    player = Spawn(PlayerXml({1000, 128 + 63}, true, ultimate));
    ASSERT_NE(player, nullptr);
    controller = player->GetComponent<Controller>();
    body = player->GetComponent<PhysicsBody>("PhysicsBody");
    sprite = player->GetComponent<Sprite>();
    fluid = player->GetComponent<FluidControl>();
  }
  // Settles the player on the floor, listening.
  void Land() {
    Listen(20);
    ASSERT_TRUE(player->GetComponent<CollisionQueries>("CollisionQueries")->IsOnGround());
  }

  // Runs frames, mixing each one's sound after it; returns what each of them sounded.
  std::vector<Heard> Listen(int frames) {
    std::vector<Heard> heard;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      heard.push_back(tones.Listen(*audio));
      walkFrames.push_back(sprite ? sprite->GetCurrentFrame() : -1);
    }
    return heard;
  }
  // A pool of still water around a point, free to be gathered.
  void SpawnWater(Vec2 centre, int count) {
    for (int i = 0; i < count; ++i)
      ASSERT_TRUE(Spawn(ParticleXml({centre.x + float(i % 5) * 18 - 36, centre.y + float(i / 5) * 18})));
  }

  GameObject* player = nullptr;
  Controller* controller = nullptr;
  PhysicsBody* body = nullptr;
  Sprite* sprite = nullptr;
  FluidControl* fluid = nullptr;
  ToneBank tones{kVoices};
  std::vector<int> walkFrames;  // the sprite's frame at the end of each frame listened to
};

TEST_F(PlayerSoundTest, StandingStillIsSilent) {
  SpawnPlayer();
  Land();
  // Only frames after Land are judged, so sounds made while settling do not count.
  for (const Heard& frame : Listen(30)) EXPECT_TRUE(frame.sounding.empty());
}

TEST_F(PlayerSoundTest, WalkingStepsLeftOnTheThirdWalkFrameAndRightOnTheEighthAndStopsWithThePlayer) {
  SpawnPlayer();
  Land();
  // Land has already added twenty entries; without this, walkFrames[i] would not belong to
  // walk[i].
  walkFrames.clear();
  Queue("key_down D");
  const std::vector<Heard> walk = Listen(90);
  std::vector<std::string> steps;
  for (size_t i = 0; i < walk.size(); ++i)
    for (const char* foot : {"left step", "right step"})
      if (walk[i].started.count(foot)) {
        steps.push_back(foot);
        // The sound starts in the update that shows the step's frame.
        EXPECT_EQ(walkFrames[i], std::string(foot) == "left step" ? Controller::kLeftStepFrame : Controller::kRightStepFrame)
            << foot << " in frame " << i;
      }
  ASSERT_GE(steps.size(), 4u);
  // No foot may step twice in a row, which would mean a missed or repeated step.
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_NE(steps[i], steps[i - 1]) << "step " << i;
  for (const Heard& frame : walk)
    for (const std::string& sound : frame.sounding) EXPECT_TRUE(sound == "left step" || sound == "right step") << sound;

  Queue("key_up D");
  Listen(kOneShotFrames + 2);  // the last step dies away
  const std::vector<Heard> standing = Listen(60);
  EXPECT_FALSE(SoundsAnywhere(standing, "left step"));
  EXPECT_FALSE(SoundsAnywhere(standing, "right step"));
}

TEST_F(PlayerSoundTest, AJumpSoundsAsItStartsAndTheLandingAsTheFeetTouchDown) {
  SpawnPlayer();
  Land();
  Queue("key_down W");
  // Two frames because the key is sampled in the first and seen by the player in the second.
  const std::vector<Heard> takeOff = Listen(2);
  EXPECT_EQ(Starts(takeOff, "jump"), 1);
  EXPECT_TRUE(controller->IsJumping());
  Queue("key_up W");
  std::vector<Heard> flight;
  int landedAt = -1;
  // Frame by frame, so that the exact landing frame is known and the landing sound can be pinned
  // to it. The limit of 120 ends the search if the player never lands; landedAt then stays -1 and
  // the assertion below fails.
  for (int frame = 0; frame < 120 && landedAt < 0; ++frame) {
    const bool wasJumping = controller->IsJumping();
    const Heard heard = Listen(1).front();
    flight.push_back(heard);
    if (wasJumping && !controller->IsJumping()) landedAt = frame;
  }
  ASSERT_GE(landedAt, 10) << "the jump should take more than its cooldown";
  EXPECT_EQ(Starts(flight, "landing"), 1);
  EXPECT_EQ(flight[landedAt].started.count("landing"), 1u) << "the landing sounds in the landing frame";
  EXPECT_EQ(Starts(flight, "jump"), 0);
  EXPECT_EQ(Starts(Listen(30), "landing"), 0) << "standing is no second landing";
}

TEST_F(PlayerSoundTest, GatheringDripsAndBubblesMagicallyUntilTheButtonIsLetGo) {
  SpawnPlayer();
  SpawnWater({1100, 140}, 15);
  Land();
  Queue("mouse_down right");
  const std::vector<Heard> gathering = Listen(40);
  EXPECT_GT(fluid->GetHeldCount(), 0u);
  EXPECT_GE(Starts(gathering, "drop"), 1);
  EXPECT_EQ(Starts(gathering, "bubbling"), 1);
  EXPECT_EQ(Starts(gathering, "magical"), 1);
  // The first two frames are left out: the button reaches the player a frame after it is sampled,
  // so the loops cannot sound from the very start.
  EXPECT_TRUE(SoundsThroughout({gathering.begin() + 2, gathering.end()}, "bubbling"));
  EXPECT_TRUE(SoundsThroughout({gathering.begin() + 2, gathering.end()}, "magical"));
  EXPECT_FALSE(SoundsAnywhere(gathering, "godly"));

  Queue("mouse_up right");
  // Gives the release time to reach the player before silence is demanded.
  Listen(2);
  const std::vector<Heard> released = Listen(30);
  EXPECT_EQ(fluid->GetHeldCount(), 0u);
  EXPECT_FALSE(SoundsAnywhere(released, "bubbling"));
  EXPECT_FALSE(SoundsAnywhere(released, "magical"));
}

TEST_F(PlayerSoundTest, AThrowStartsWithItsFirstSoundThenLoopsUntilTheButtonIsLetGo) {
  SpawnPlayer();
  SpawnWater({1040, 140}, 15);
  Land();
  Queue("mouse_down right");
  Listen(40);  // the water gathers round the player
  ASSERT_GT(fluid->GetHeldCount(), 5u);
  PointMouseAt({1400, 400});
  // Queued together with the mouse move, so the throw already aims at the new point when the
  // button goes down.
  Queue("mouse_down left");
  const std::vector<Heard> throwing = Listen(20);
  EXPECT_EQ(Starts(throwing, "throw"), 1);
  EXPECT_EQ(Starts(throwing, "throw loop"), 1);
  EXPECT_TRUE(SoundsThroughout({throwing.begin() + 3, throwing.end()}, "throw loop"));

  Queue("mouse_up left");
  Listen(2);
  const std::vector<Heard> after = Listen(20);
  EXPECT_FALSE(SoundsAnywhere(after, "throw loop"));
  EXPECT_TRUE(SoundsThroughout(after, "bubbling")) << "still gathering";
  // The next throw starts with its first sound again.
  Queue("mouse_down left");
  EXPECT_EQ(Starts(Listen(3), "throw"), 1);
}

TEST_F(PlayerSoundTest, TheUltimatePowerBubblesGodlyWithoutAButton) {
  SpawnPlayer(true);
  // No button is pressed and no water is spawned, so what is held at the end was conjured. At one
  // particle a frame, twenty frames leave ample room above the ten asked for below.
  const std::vector<Heard> first = Listen(20);
  EXPECT_EQ(Starts(first, "bubbling"), 1);
  EXPECT_EQ(Starts(first, "godly"), 1);
  EXPECT_FALSE(SoundsAnywhere(first, "magical"));
  EXPECT_FALSE(SoundsAnywhere(first, "drop")) << "conjured water makes no drop sound";
  EXPECT_TRUE(SoundsThroughout({first.begin() + 2, first.end()}, "godly"));
  EXPECT_GT(fluid->GetHeldCount(), 10u);
}

TEST_F(PlayerSoundTest, SwitchingTheInputOffSilencesTheWaterAtOnce) {
  SpawnPlayer();
  SpawnWater({1040, 140}, 15);
  Land();
  Queue("mouse_down right");
  Listen(30);
  PointMouseAt({1400, 400});
  Queue("mouse_down left");
  const std::vector<Heard> busy = Listen(10);
  // All three loops must be sounding just before the switch, or the silence afterwards would prove
  // nothing.
  for (const char* sound : {"bubbling", "magical", "throw loop"}) ASSERT_TRUE(busy.back().sounding.count(sound)) << sound;
  // Both buttons stay down, so only the switch can end the sounds. The very first frame after it
  // is already checked, with no frames allowed for fading.
  controller->SetInputEnabled(false);
  for (const Heard& frame : Listen(20))
    for (const char* sound : {"bubbling", "magical", "throw loop"}) EXPECT_FALSE(frame.sounding.count(sound)) << sound;
}

TEST_F(PlayerSoundTest, DivingIntoWaterSplashesOnce) {
  SpawnPlayer();
  Land();
  // Two rows at 40 and 22 below the body's position, inside the box that reaches 62 down, so the
  // player is in the water at once. Several particles touch the player, yet only one splash may
  // start.
  SpawnWater(body->GetPosition() - Vec2(0, 40), 10);
  const std::vector<Heard> diving = Listen(30);
  EXPECT_EQ(Starts(diving, "splash"), 1);
}

}  // namespace
}  // namespace Tenvik
