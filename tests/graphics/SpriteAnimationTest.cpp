/*
 * Exercises sprites without a device: how a sheet is cut into frames, how animation sets load and
 * advance, and how bounds, flips, cloning and object files behave. Animation files have to be
 * written before MakeSprite, because the sprite's Initialize reads them and works out columns and
 * rows from the sizes set just before. Tests then call Update with chosen times and look at the
 * frame, its offset or the texture coordinates. Recorded message boxes and warnings tell a
 * reported problem from a silent one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "objects/XmlLoader.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

// Sprites on their own: no graphics device, so each test gives the sprite its texture size.
class SpriteAnimation : public ::testing::Test {
 protected:
  // The fixed seed makes random start frames repeat from run to run. The folder is registered here
  // because sprites look up their sets while initialising.
  void SetUp() override {
    m_engine.SetFixedStep(true);
    m_engine.AddResourceDirectory("Animations", m_dir.Path() + "/Animations/");
    SRand(11);
  }
  // Runs before the members are destroyed, so the objects go while the engine still exists.
  void TearDown() override {
    for (GameObject* object : m_objects) DeleteTemplate(object);
  }

  // The text holds a keyword, the set's name, the seconds per frame, the number of frames and then
  // that many sheet frame numbers. "animation walk 0.1 3 1 2 3" shows sheet frames 1, 2 and 3 for
  // 0.1 s each.
  void WriteAnimation(const std::string& name, const std::string& text) {
    m_dir.Write("Animations/" + name + ".ani", text);
  }

  // A sprite on an object with a transform, initialised on a texture of the given size.
  Sprite* MakeSprite(Vec2 textureSize, Vec2 frameSize,
                     std::initializer_list<const char*> animations = {}) {
    GameObject* object = BlockNew<GameObject>();
    m_objects.push_back(object);
    object->AddComponent(BlockNew<Transform>());
    auto* sprite = BlockNew<Sprite>();
    object->AddComponent(sprite);
    // Both sizes and the list of names have to be in place before Initialize, which derives the
    // grid from them and loads the sets.
    sprite->SetTextureSize(textureSize);
    sprite->SetFrameSize(frameSize);
    for (const char* name : animations) sprite->m_animationList.names.push_back(name);
    EXPECT_TRUE(sprite->Initialize());
    return sprite;
  }

  Testing::TempDir m_dir;
  Testing::MessageBoxRecorder m_boxes;
  Engine m_engine;
  std::vector<GameObject*> m_objects;
};

TEST_F(SpriteAnimation, WholeTextureFrameSizesShowTheWholeTexture) {
  // Sizes (0, 0) and (1, 1) both mean the whole texture. A single frame needs no animation, so no
  // default set is made and texture coordinates pass through unchanged.
  for (Vec2 frameSize : {Vec2(0, 0), Vec2(1, 1)}) {
    Sprite* sprite = MakeSprite({256, 128}, frameSize);
    EXPECT_FLOAT_EQ(sprite->GetFrameSize().x, 256);
    EXPECT_FLOAT_EQ(sprite->GetFrameSize().y, 128);
    EXPECT_EQ(sprite->GetColumns(), 1);
    EXPECT_EQ(sprite->GetRows(), 1);
    EXPECT_FALSE(sprite->IsPlaying());
    EXPECT_FALSE(sprite->HasAnimationSet("sprite_default"));
    const Vec2 uv = sprite->ComputeTexCoord(0.3f, 0.7f);
    EXPECT_FLOAT_EQ(uv.x, 0.3f);
    EXPECT_FLOAT_EQ(uv.y, 0.7f);
  }
}

TEST_F(SpriteAnimation, SheetWithoutListGetsADefaultSetThatWaitsForPlay) {
  // 256 / 64 = 4 columns and 128 / 64 = 2 rows make the 8 frames of the default set.
  Sprite* sprite = MakeSprite({256, 128}, {64, 64});
  EXPECT_EQ(sprite->GetColumns(), 4);
  EXPECT_EQ(sprite->GetRows(), 2);
  EXPECT_EQ(sprite->GetCurrentAnimation(), "sprite_default");
  EXPECT_EQ(sprite->GetFrameCount(), 8);
  // Time passed before PlayAnimation is not saved up: the set is still on frame 0 and then
  // advances one frame a second.
  sprite->Update(5.0f);
  EXPECT_EQ(sprite->GetCurrentFrame(), 0);
  sprite->PlayAnimation("sprite_default", true, false);
  sprite->Update(1.0f);
  EXPECT_EQ(sprite->GetCurrentFrame(), 1);
  sprite->Update(2.0f);
  EXPECT_EQ(sprite->GetCurrentFrame(), 3);
  // frame 3 of a 4-column sheet of 64 x 64 frames
  EXPECT_FLOAT_EQ(sprite->GetFrameOffset().x, 192);
  EXPECT_FLOAT_EQ(sprite->GetFrameOffset().y, 0);
}

TEST_F(SpriteAnimation, FramesSmallerThanATexelLeaveThatSideOneFrame) {
  Testing::WarningRecorder warnings;
  // Dividing 1024 by 0.0001 would give about ten million columns. That side falls back to one
  // frame with a warning, while the other is still cut into 1024 / 64 = 16.
  Sprite* sprite = MakeSprite({1024, 1024}, {0.0001f, 64});
  EXPECT_EQ(sprite->GetColumns(), 1);
  EXPECT_EQ(sprite->GetRows(), 16);
  EXPECT_EQ(sprite->GetFrameCount(), 16);
  EXPECT_TRUE(warnings.SawContaining("smaller than a texel"));
}

TEST_F(SpriteAnimation, NonLoopingSetStopsOnItsLastFrame) {
  WriteAnimation("three", "animation three 0.1 3 0 1 2");
  Sprite* sprite = MakeSprite({192, 64}, {64, 64}, {"three"});
  sprite->PlayAnimation("three", false, false);
  // 0.35 s is enough for three steps of 0.1 s, but only two are left after frame 0, so the set
  // finishes instead of wrapping.
  sprite->Update(0.35f);
  EXPECT_EQ(sprite->GetCurrentFrame(), 2);
  EXPECT_TRUE(sprite->IsFinished());
  sprite->Update(1.0f);
  EXPECT_EQ(sprite->GetCurrentFrame(), 2);
}

TEST_F(SpriteAnimation, LoopingSetWrapsAndCarriesTheRemainder) {
  WriteAnimation("three", "animation three 0.1 3 0 1 2");
  Sprite* sprite = MakeSprite({192, 64}, {64, 64}, {"three"});
  sprite->PlayAnimation("three", true, false);
  // Three steps lead through frames 1 and 2 back to 0 and leave 0.05 s over, which counts towards
  // the next step.
  sprite->Update(0.35f);
  EXPECT_EQ(sprite->GetCurrentFrame(), 0);
  EXPECT_FALSE(sprite->IsFinished());
  sprite->Update(0.04f);  // 0.09 s unspent
  EXPECT_EQ(sprite->GetCurrentFrame(), 0);
  sprite->Update(0.02f);  // 0.11 s
  EXPECT_EQ(sprite->GetCurrentFrame(), 1);
}

TEST_F(SpriteAnimation, FrameIndexMapsToItsPlaceOnTheSheet) {
  // The list has one entry, sheet frame 5. With 4 columns that is column 5 % 4 = 1 and row 5 / 4 =
  // 1, hence an offset of (64, 64) and a corner at 64 / 256 = 0.25 and 64 / 128 = 0.5.
  WriteAnimation("five", "animation five 1 1 5");
  Sprite* sprite = MakeSprite({256, 128}, {64, 64}, {"five"});
  // An update of zero seconds works out the frame's offset without advancing the animation.
  sprite->Update(0);
  EXPECT_FLOAT_EQ(sprite->GetFrameOffset().x, 64);
  EXPECT_FLOAT_EQ(sprite->GetFrameOffset().y, 64);
  // the quad's corners map onto exactly that frame
  const Vec2 topLeft = sprite->ComputeTexCoord(0, 0), bottomRight = sprite->ComputeTexCoord(1, 1);
  EXPECT_FLOAT_EQ(topLeft.x, 0.25f);
  EXPECT_FLOAT_EQ(topLeft.y, 0.5f);
  EXPECT_FLOAT_EQ(bottomRight.x, 0.5f);
  EXPECT_FLOAT_EQ(bottomRight.y, 1.0f);
}

TEST_F(SpriteAnimation, FlipsMirrorTheFrame) {
  Sprite* sprite = MakeSprite({256, 128}, {0, 0});
  sprite->SetHorizontalFlip(true);
  EXPECT_FLOAT_EQ(sprite->ComputeTexCoord(0.25f, 0.4f).x, 0.75f);
  EXPECT_FLOAT_EQ(sprite->ComputeTexCoord(0.25f, 0.4f).y, 0.4f);
  // The horizontal flip stays on. The two are independent, each replacing its own coordinate by
  // one minus it: 1 - 0.4 = 0.6.
  sprite->SetVerticalFlip(true);
  EXPECT_FLOAT_EQ(sprite->ComputeTexCoord(0.25f, 0.4f).y, 0.6f);
}

TEST_F(SpriteAnimation, FirstLoadedSetIsCurrentAndAMissingFileIsSkipped) {
  WriteAnimation("idle", "animation idle 0.5 2 0 1");
  WriteAnimation("walk", "animation walk 0.1 3 1 2 3");
  // The missing name comes first on purpose: the current set is the first one that loaded, not the
  // first one listed.
  Sprite* sprite = MakeSprite({256, 64}, {64, 64}, {"missing", "idle", "walk"});
  EXPECT_EQ(sprite->GetCurrentAnimation(), "idle");
  EXPECT_TRUE(sprite->IsPlaying());
  EXPECT_FALSE(sprite->HasAnimationSet("missing"));
  EXPECT_TRUE(m_boxes.Boxes().empty());
  sprite->PlayAnimation("walk", true, false);
  EXPECT_EQ(sprite->GetFrameCount(), 3);
}

TEST_F(SpriteAnimation, PlayingASetThatWasNeverLoadedChangesNothingAndIsSaidOnce) {
  WriteAnimation("idle", "animation idle 0.5 2 0 1");
  Sprite* sprite = MakeSprite({128, 64}, {64, 64}, {"idle"});
  sprite->PlayAnimation("idle", true, false);
  // Moves to frame 1 with looping on, so a failed play that reset the frame or took over its own
  // false loop flag would show.
  sprite->Update(0.5f);
  // The recorder starts only now, so it holds just what the three failing plays say.
  Testing::WarningRecorder warnings;
  for (int i = 0; i < 3; ++i) sprite->PlayAnimation("player_walk", false, false);
  ASSERT_EQ(warnings.Warnings().size(), 1u);
  EXPECT_NE(warnings.Warnings()[0].find("\"player_walk\""), std::string::npos) << warnings.Warnings()[0];
  EXPECT_EQ(sprite->GetCurrentAnimation(), "idle");
  EXPECT_EQ(sprite->GetCurrentFrame(), 1);
  EXPECT_TRUE(sprite->IsLooping());
  EXPECT_EQ(sprite->GetFrameCount(), 2);
  EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(SpriteAnimation, DuplicateSetNameIsReportedAndLoadingGoesOn) {
  WriteAnimation("idle", "animation idle 0.5 2 0 1");
  WriteAnimation("walk", "animation walk 0.1 3 1 2 3");
  // The repeated name brings up the message box, yet the sprite still initialises and the set
  // after it is loaded.
  Sprite* sprite = MakeSprite({256, 64}, {64, 64}, {"idle", "idle", "walk"});
  EXPECT_TRUE(m_boxes.Saw("You cannot add an animation set with an already-existing set's name!"));
  EXPECT_TRUE(sprite->HasAnimationSet("walk"));
}

TEST_F(SpriteAnimation, RandomStartPicksAFrameOfTheSet) {
  WriteAnimation("walk", "animation walk 0.1 5 0 1 2 3 4");
  Sprite* sprite = MakeSprite({320, 64}, {64, 64}, {"walk"});
  // Range checks alone would pass if the start were stuck at 0; this flag demands at least one
  // other frame in the twenty tries.
  bool sawNonZero = false;
  for (int i = 0; i < 20; ++i) {
    sprite->PlayAnimation("walk", true, true);
    EXPECT_GE(sprite->GetCurrentFrame(), 0);
    EXPECT_LT(sprite->GetCurrentFrame(), 5);
    sawNonZero = sawNonZero || sprite->GetCurrentFrame() != 0;
  }
  EXPECT_TRUE(sawNonZero);
}

// Degenerate sheets and frame numbers never divide by zero or read outside the frame list.
TEST_F(SpriteAnimation, ZeroFrameSideOrMissingTextureGivesOneColumn) {
  WriteAnimation("three", "animation three 0.1 3 0 1 2");
  // The zero height would divide by zero, so that side counts as one row while the width still
  // gives 256 / 64 = 4 columns.
  Sprite* tall = MakeSprite({256, 128}, {64, 0}, {"three"});
  EXPECT_EQ(tall->GetColumns(), 4);
  EXPECT_EQ(tall->GetRows(), 1);
  tall->PlayAnimation("three", true, true);
  tall->Update(0.25f);
  EXPECT_FLOAT_EQ(tall->GetFrameOffset().y, 0);

  // With no texture size there is nothing to divide, and the offset has to stay at zero even while
  // an animation advances.
  Sprite* untextured = MakeSprite({0, 0}, {0, 0}, {"three"});
  EXPECT_EQ(untextured->GetColumns(), 1);
  untextured->PlayAnimation("three", true, true);
  untextured->Update(0.25f);
  EXPECT_FLOAT_EQ(untextured->GetFrameOffset().x, 0);
  EXPECT_FLOAT_EQ(untextured->GetFrameOffset().y, 0);

  // A frame wider than the sheet gives 64 / 128, which is less than one whole column and is raised
  // to 1.
  Sprite* wide = MakeSprite({64, 64}, {128, 32}, {"three"});
  EXPECT_EQ(wide->GetColumns(), 1);
  EXPECT_EQ(wide->GetRows(), 2);
}

TEST_F(SpriteAnimation, FrameNumberOutsideTheListShowsTheFirstFrame) {
  // The list begins with 7, so falling back to its first position cannot be confused with sheet
  // frame 0. Frame 7 lies in column 3 and row 1, at (192, 64).
  WriteAnimation("tiles", "animation tiles 1 8 7 1 2 3 4 5 6 0");
  Sprite* sprite = MakeSprite({256, 128}, {64, 64}, {"tiles"});
  // 8 is the first position past the end of the eight entries, and -1 the last one before the
  // start.
  for (int frame : {999, 8, -1, -100000}) {
    sprite->SetCurrentFrame(frame);
    sprite->Update(0);
    // position 0 of the list holds sheet frame 7
    EXPECT_FLOAT_EQ(sprite->GetFrameOffset().x, 192) << frame;
    EXPECT_FLOAT_EQ(sprite->GetFrameOffset().y, 64) << frame;
  }
}

TEST_F(SpriteAnimation, ZeroRateSetHoldsItsFrame) {
  // Steps of zero seconds never use up the elapsed time, so a plain stepping loop would not end.
  WriteAnimation("still", "animation still 0 3 0 1 2");
  Sprite* sprite = MakeSprite({192, 64}, {64, 64}, {"still"});
  sprite->PlayAnimation("still", true, false);
  sprite->SetCurrentFrame(1);
  sprite->Update(0.5f);  // must return
  EXPECT_EQ(sprite->GetCurrentFrame(), 1);
}

TEST_F(SpriteAnimation, ARateFarBelowTheFrameTimeStillReturns) {
  // 0.016 / 1e-33 is about 1.6e31 steps, far more than an int holds, and taking 1e-33 from 0.016
  // does not even change a float. The looping set may therefore land on any valid frame, but the
  // non-looping one has to end on its last.
  WriteAnimation("blur", "animation blur 1e-33 3 0 1 2");
  Sprite* sprite = MakeSprite({192, 64}, {64, 64}, {"blur"});
  sprite->PlayAnimation("blur", true, false);
  sprite->Update(0.016f);  // must return
  EXPECT_GE(sprite->GetCurrentFrame(), 0);
  EXPECT_LT(sprite->GetCurrentFrame(), 3);
  EXPECT_FALSE(sprite->IsFinished());
  sprite->PlayAnimation("blur", false, false);
  sprite->Update(0.016f);
  EXPECT_EQ(sprite->GetCurrentFrame(), 2);
  EXPECT_TRUE(sprite->IsFinished());
}

TEST_F(SpriteAnimation, EmptySetFileGivesNoSet) {
  // A count of zero gives no frames to show, so the set is dropped. Playing it with a random start
  // must not pick from an empty range, and the sprite stays on frame 0.
  WriteAnimation("empty", "animation empty 0.1 0");
  Sprite* sprite = MakeSprite({128, 64}, {64, 64}, {"empty"});
  EXPECT_FALSE(sprite->HasAnimationSet("empty"));
  EXPECT_FALSE(sprite->IsPlaying());
  EXPECT_EQ(sprite->GetFrameCount(), 0);
  sprite->PlayAnimation("empty", true, true);
  sprite->Update(1.0f);
  EXPECT_EQ(sprite->GetCurrentFrame(), 0);
}

TEST_F(SpriteAnimation, WorldMatrixAndBoundsFollowTheTransform) {
  Sprite* sprite = MakeSprite({64, 32}, {0, 0});
  Transform* transform = sprite->GetTransform();
  transform->pos = Vec2(100, 50);
  transform->scale = Vec2(2, 1);
  transform->angle = 90;
  // Update rebuilds the bounds and the world matrix; changing the transform alone does not.
  sprite->Update(0);
  // The bounds take the scale but not the angle: half of 64 * 2 is 64, so the left edge is 100 -
  // 64 = 36, and half of 32 puts the upper edge at 50 + 16 = 66.
  EXPECT_FLOAT_EQ(sprite->GetBounds().minimum.x, 36);
  EXPECT_FLOAT_EQ(sprite->GetBounds().maximum.y, 66);
  // the quad's right edge midpoint, scaled to 128 wide and turned a quarter
  const Vec2 corner = TransformPoint(Vec2(0.5f, 0), sprite->GetWorld());
  EXPECT_NEAR(corner.x, 100, 1e-3);
  EXPECT_NEAR(corner.y, 114, 1e-3);
}

TEST_F(SpriteAnimation, CursorKeepsItsScreenSizeWhateverTheZoom) {
  Graphics graphics;  // only its camera is needed
  graphics.m_camera.SetZoom(2);
  Sprite* cursor = MakeSprite({32, 32}, {0, 0});
  // The texture name is what marks a sprite as the cursor; the other sprite is made the same way
  // and keeps its world size of 32.
  cursor->ChangeTexture("cursor");
  Sprite* other = MakeSprite({32, 32}, {0, 0});
  cursor->Update(0);
  other->Update(0);
  // on screen the cursor is 16 x 2 = 32 units wide, like at zoom 1
  EXPECT_FLOAT_EQ(cursor->GetBounds().maximum.x - cursor->GetBounds().minimum.x, 16);
  EXPECT_FLOAT_EQ(other->GetBounds().maximum.x - other->GetBounds().minimum.x, 32);
}

TEST_F(SpriteAnimation, ContainsPointIgnoresScaleAndRotation) {
  Sprite* sprite = MakeSprite({40, 20}, {0, 0});
  sprite->GetTransform()->pos = Vec2(10, 10);
  sprite->GetTransform()->scale = Vec2(5, 5);
  sprite->GetTransform()->angle = 45;
  // Half the frame is 20 x 10, so the area reaches from (10, 10) to (30, 20), edge included. Were
  // the scale of 5 applied, both points below would be inside.
  EXPECT_TRUE(sprite->ContainsPoint({30, 20}));   // on the edge
  EXPECT_FALSE(sprite->ContainsPoint({31, 10}));
  EXPECT_FALSE(sprite->ContainsPoint({10, 21}));
}

TEST_F(SpriteAnimation, CloneCopiesMembersButNotSetsOrPlace) {
  WriteAnimation("idle", "animation idle 0.5 2 0 1");
  Sprite* sprite = MakeSprite({128, 64}, {64, 64}, {"idle"});
  sprite->ChangeTexture("crab");
  sprite->SetZLayer(4);
  // Values unlike the defaults are set first, so that a member the clone failed to copy would
  // show.
  sprite->SetCurrentFrame(1);
  auto* clone = static_cast<Sprite*>(sprite->Clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetTexture(), "crab");
  EXPECT_EQ(clone->GetZLayer(), 4);
  EXPECT_EQ(clone->GetCurrentFrame(), 1);
  EXPECT_EQ(clone->GetCurrentAnimation(), "idle");
  EXPECT_TRUE(clone->IsPlaying());
  EXPECT_EQ(clone->GetTransform(), nullptr);
  // The clone carries the name of the current animation but not the set behind it, so it cannot
  // count on frames being there until sets are loaded for it.
  EXPECT_FALSE(clone->HasAnimationSet("idle"));
  EXPECT_EQ(clone->GetOwner(), nullptr);
  // The clone belongs to no object, so TearDown would not reach it and the test deletes it.
  DeleteComponent(clone);
}

TEST_F(SpriteAnimation, ObjectFileFillsTheMembers) {
  const std::string path = m_dir.Write("sprite.xml",
                                       "<Sprite>"
                                       "<string name=\"texture\">crab</string>"
                                       "<string name=\"renderTarget\">hud</string>"
                                       "<int name=\"blendMode\">1</int>"
                                       "<int name=\"zLayer\">3</int>"
                                       "<bool name=\"cull\">0</bool>"
                                       "<AnimationList name=\"animationList\">"
                                       "<crab_walk>crab_walk</crab_walk><crab_hit>crab_hit</crab_hit>"
                                       "</AnimationList>"
                                       "</Sprite>");
  // The sprite is filled in place through its type information and never initialised, so the two
  // animation names need no files behind them.
  Sprite sprite;
  ASSERT_TRUE(LoadObject({MetaTypeOf<Sprite>(), &sprite}, path, nullptr));
  EXPECT_EQ(sprite.GetTexture(), "crab");
  EXPECT_EQ(sprite.GetRenderTarget(), "hud");
  EXPECT_EQ(sprite.GetBlendMode(), BlendMode::Additive);
  EXPECT_EQ(sprite.GetZLayer(), 3);
  EXPECT_FALSE(sprite.m_cull);
  // The names keep the order of their elements, which matters because the first set that loads
  // becomes the current one.
  EXPECT_EQ(sprite.m_animationList.names, (std::vector<std::string>{"crab_walk", "crab_hit"}));
  EXPECT_TRUE(sprite.IsScreenSpace());
}

}  // namespace
}  // namespace Tenvik
