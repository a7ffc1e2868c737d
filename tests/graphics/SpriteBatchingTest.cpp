/*
 * Checks how sprites are gathered into batches and how many draw calls a frame then costs, using
 * the engine set up by GraphicsFixture. Most tests write solid textures, call Start, add sprites,
 * run Frame and then read back a pixel or compare counters. Texture files are written before Start
 * and sprites added after it. The context's draw and present counters run on, so they are compared
 * as differences, while pixels show which sprite ended up on top. Later tests cover missing
 * resources, loading frames, the window and the size of the render targets.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/BlockNew.h"
#include "flow/GameStateManager.h"
#include "flow/State.h"
#include "graphics/Sprite.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "tests/graphics/GraphicsFixture.h"

namespace Tenvik::Testing {
namespace {

// Full-screen passes of every frame: three water passes, six layers into the scene, two light
// passes, the two-part composite and three overlays.
constexpr unsigned long long kFixedPassDraws = 3 + 6 + 2 + 2 + 3;

class SpriteBatching : public GraphicsFixture {
 protected:
  // The context's counter is not reset here, so the result is the growth over a single Frame.
  // Whatever a test wants to count has to be set up before the call.
  unsigned long long DrawsInOneFrame() {
    const unsigned long long before = context().GetDrawCallCount();
    Frame();
    return context().GetDrawCallCount() - before;
  }
  void WriteColours() {
    WriteSolidTexture("red", {255, 0, 0, 255});
    WriteSolidTexture("green", {0, 255, 0, 255});
    WriteSolidTexture("blue", {0, 0, 255, 255});
    WriteSolidTexture("white", {255, 255, 255, 255});
  }
};

TEST_F(SpriteBatching, OneDrawPerNonEmptyBatchPlusTheFixedPasses) {
  WriteColours();
  Start();
  // Taken after Start and before the first sprite, so that the expectations below count just the
  // batches this test adds.
  const std::size_t batchesAtStart = graphics().GetBatchCount();  // the loading indicator's
  for (int i = 0; i < 10; ++i) {
    AddSprite("red", i * 4, 0, i * 4 + 4, 4);
    AddSprite("green", i * 4, 8, i * 4 + 4, 12);
    AddSprite("blue", i * 4, 16, i * 4 + 4, 20, "hud");
  }
  // A hidden sprite still gets its batch on registration, which is why four batches are expected
  // below: red, green, blue on "hud" and white.
  Sprite* hidden = AddSprite("white", 0, 30, 8, 38);
  hidden->SetVisible(false);
  EXPECT_EQ(graphics().GetBatchCount(), batchesAtStart + 4);
  // Ten sprites of a colour share one draw. The white batch is empty while its sprite is hidden
  // and costs nothing: 3 + 16 = 19 draws, then 4 + 16 = 20 once it is visible.
  EXPECT_EQ(DrawsInOneFrame(), 3 + kFixedPassDraws);
  hidden->SetVisible(true);
  EXPECT_EQ(DrawsInOneFrame(), 4 + kFixedPassDraws);
}

TEST_F(SpriteBatching, KeyIsShadersTargetTextureAndBlendMode) {
  WriteColours();
  Start();
  // The reference for the comparisons below. Each of the three variants differs from it in a
  // single part of the key; "same" differs in position alone, which is not part of the key.
  Sprite* first = AddSprite("red", 0, 0, 8, 8);
  Sprite* same = AddSprite("red", 8, 0, 16, 8);
  Sprite* otherTarget = AddSprite("red", 0, 0, 8, 8, "foreground");
  Sprite* otherBlend = AddSprite("red", 0, 0, 8, 8, "default", 0,
                                 [](Sprite& s) { s.ChangeBlendMode(BlendMode::Additive); });
  Sprite* otherShader =
      AddSprite("red", 0, 0, 8, 8, "default", 0, [](Sprite& s) { s.ChangePixelShader("wall"); });
  EXPECT_EQ(first->GetBatchIndex(), same->GetBatchIndex());
  for (Sprite* other : {otherTarget, otherBlend, otherShader})
    EXPECT_NE(first->GetBatchIndex(), other->GetBatchIndex());
  // Differing from the first sprite is not enough: two variants could still have landed in one
  // common batch.
  EXPECT_NE(otherTarget->GetBatchIndex(), otherBlend->GetBatchIndex());
}

TEST_F(SpriteBatching, LayerOrderWithinABatchAndRegistrationOrderAmongEqualLayers) {
  WriteColours();
  Start();
  // one batch: the colour is per sprite
  AddSprite("white", 8, 8, 40, 40, "default", 1, [](Sprite& s) { s.SetColor({1, 0, 0, 1}); });
  // Registered second but on a lower layer, over the same square as the red one. If registration
  // order alone decided, pixel (12, 12) would be green.
  AddSprite("white", 8, 8, 40, 40, "default", 0, [](Sprite& s) { s.SetColor({0, 1, 0, 1}); });
  AddSprite("white", 24, 24, 56, 56, "default", 1, [](Sprite& s) { s.SetColor({0, 0, 1, 1}); });
  Frame();
  EXPECT_EQ(At("default", 12, 12).r, 255) << "layer 1 lies over layer 0";
  // All three squares cover (32, 32). Red and blue share layer 1, so the registration order
  // decides between them and blue wins.
  EXPECT_EQ(At("default", 32, 32).b, 255) << "of two on layer 1 the later one lies on top";
  EXPECT_EQ(At("default", 32, 32).r, 0);
}

// Layers sort sprites inside a batch, not across batches. Red is on layer 5 but its batch was
// created first, so the blue batch on layer 0 paints over it where the squares overlap, from 24 to
// 40.
TEST_F(SpriteBatching, LaterBatchesDrawOverEarlierOnesWhateverTheirLayers) {
  WriteColours();
  Start();
  AddSprite("red", 8, 8, 40, 40, "default", 5);
  AddSprite("blue", 24, 24, 56, 56, "default", 0);
  Frame();
  EXPECT_EQ(At("default", 32, 32).b, 255);
  EXPECT_EQ(At("default", 32, 32).r, 0);
}

TEST_F(SpriteBatching, ChangedLayerTakesEffectAtTheNextRegistration) {
  WriteColours();
  Start();
  Sprite* under = AddSprite("white", 8, 8, 40, 40, "default", 0, [](Sprite& s) { s.SetColor({1, 0, 0, 1}); });
  AddSprite("white", 8, 8, 40, 40, "default", 0, [](Sprite& s) { s.SetColor({0, 1, 0, 1}); });
  // Both squares are registered on layer 0 at this point, so green, the later one, is on top. The
  // new layer is stored but does not move the red sprite in the list yet.
  under->SetZLayer(3);
  Frame();
  EXPECT_EQ(At("default", 20, 20).g, 255) << "the list is not sorted again by itself";
  // Lies well away from the pixel that is read. Its registration is what sorts the list again and
  // brings layer 3 to the top.
  AddSprite("white", 60, 60, 62, 62);
  Frame();
  EXPECT_EQ(At("default", 20, 20).r, 255);
  EXPECT_EQ(At("default", 20, 20).g, 0);
}

TEST_F(SpriteBatching, ChangingTheTextureMovesTheSpriteToAnotherBatch) {
  WriteColours();
  Start();
  Sprite* sprite = AddSprite("red", 8, 8, 40, 40);
  const int oldBatch = sprite->GetBatchIndex();
  // Counted with the red batch already present, so the one batch added below is the green one.
  const std::size_t batches = graphics().GetBatchCount();
  sprite->ChangeTexture("green");
  EXPECT_NE(sprite->GetBatchIndex(), oldBatch);
  EXPECT_EQ(graphics().GetBatchCount(), batches + 1);
  Frame();
  EXPECT_EQ(At("default", 20, 20).g, 255);
  EXPECT_EQ(At("default", 20, 20).r, 0);
  // Going back to the old key finds the old batch again, emptied but kept. The index is therefore
  // the same as before and the count does not grow.
  sprite->ChangeTexture("red");
  EXPECT_EQ(sprite->GetBatchIndex(), oldBatch);
  EXPECT_EQ(graphics().GetBatchCount(), batches + 1) << "batches are never removed";
}

// Every part of the batch key has a setter that moves a registered sprite to its new batch.
TEST_F(SpriteBatching, EachKeySetterMovesTheSpriteToTheBatchOfItsNewKey) {
  WriteColours();
  Start();
  // One setter for each of the five key parts. The names need not exist: no frame is run in this
  // test, so a shader name serves purely as a key.
  const std::vector<void (*)(Sprite&)> changes = {
      [](Sprite& s) { s.ChangeVertexShader("no_such_shader"); },
      [](Sprite& s) { s.ChangePixelShader("wall"); },
      [](Sprite& s) { s.ChangeRenderTarget("hud"); }, [](Sprite& s) { s.ChangeTexture("green"); },
      [](Sprite& s) { s.ChangeBlendMode(BlendMode::Additive); }};
  for (std::size_t i = 0; i < changes.size(); ++i) {
    // A fresh sprite in each round, so every setter starts from the same unchanged key and the
    // changes do not add up.
    Sprite* sprite = AddSprite("red", 8, 8, 40, 40);
    const int before = sprite->GetBatchIndex();
    changes[i](*sprite);
    EXPECT_NE(sprite->GetBatchIndex(), before) << "change " << i;
    // Must hold before the cast below, since a negative index would turn into a huge unsigned one.
    // ASSERT leaves the test here, where EXPECT would go on to the lookup.
    ASSERT_GE(sprite->GetBatchIndex(), 0);
    EXPECT_TRUE(
        graphics().GetBatch(static_cast<std::size_t>(sprite->GetBatchIndex())).Matches(*sprite))
        << "change " << i;
  }
}

TEST_F(SpriteBatching, RemovingASpriteThatWasNeverRegisteredChangesNothing) {
  WriteColours();
  Start();
  Sprite* a = AddSprite("red", 0, 0, 8, 8);
  Sprite* b = AddSprite("green", 8, 0, 16, 8);
  // Both sprites are counted here. Neither the released template nor the second Initialize below
  // may change this number.
  const std::size_t count = graphics().GetSpriteList().Size();

  // a template that was never initialised, released as templates are
  GameObject* never = BlockNew<GameObject>();
  never->AddComponent(BlockNew<Transform>());
  never->AddComponent(BlockNew<Sprite>());
  DeleteTemplate(never);

  // and a second initialisation of a listed sprite adds no second entry
  a->Initialize();
  EXPECT_EQ(graphics().GetSpriteList().Size(), count);
  Sprite* first = graphics().GetSpriteList().First();
  std::vector<Sprite*> order;
  for (Sprite* s = first; s; s = SpriteList::Next(s)) order.push_back(s);
  // The walk along the links has to agree with the stored size. It also guards the two lookups
  // below, which count back from the end because other sprites may stand before these two.
  ASSERT_EQ(order.size(), count);
  EXPECT_EQ(order[count - 2], a);
  EXPECT_EQ(order[count - 1], b);
  Frame();
  EXPECT_EQ(At("default", 4, 4).r, 255);
}

TEST_F(SpriteBatching, UnknownTextureIsReportedOnceAndDrawsNothing) {
  WriteColours();
  Start();
  AddSprite("red", 0, 0, 8, 8);
  Sprite* broken = AddSprite("no_such_texture", 16, 16, 48, 48);
  // An unknown texture has no picture to measure, and its size reads as zero.
  EXPECT_FLOAT_EQ(broken->GetTextureSize().x, 0);
  // Three frames meet the same missing texture, yet a single box is expected, so the report must
  // not be repeated with each frame.
  for (int i = 0; i < 3; ++i) Frame();
  int reports = 0;
  for (const auto& box : m_boxes.Boxes())
    if (box.text.find("no_such_texture") != std::string::npos) ++reports;
  EXPECT_EQ(reports, 1);
  // The total is checked as well, so no second box may turn up under another text.
  EXPECT_EQ(m_boxes.Boxes().size(), 1u);
  EXPECT_FALSE(m_engine->IsRunning()) << "a fatal error ends the run after the frame";
  // Alpha 0 means that nothing was painted at this spot; the intact red batch is still drawn in
  // the same frame.
  EXPECT_EQ(At("default", 32, 32).a, 0);
  EXPECT_EQ(At("default", 4, 4).r, 255);
}

TEST_F(SpriteBatching, UnknownTargetAndShaderNamesAreReportedOnceEach) {
  WriteColours();
  Start();
  AddSprite("red", 0, 0, 8, 8, "no_such_target");
  AddSprite("red", 0, 0, 8, 8, "default", 0,
            [](Sprite& s) { s.ChangePixelShader("no_such_shader"); });
  // Used by the composite pass and not by a sprite, so this name goes through a different lookup
  // than the two above.
  graphics().SetSceneShader("no_such_effect");
  // Two frames, so that a report made anew in each frame would be counted twice.
  Frame();
  Frame();
  for (const char* name : {"no_such_target", "no_such_shader", "no_such_effect"}) {
    int reports = 0;
    for (const auto& box : m_boxes.Boxes())
      if (box.text.find(name) != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1) << name;
  }
}

// One missing resource: how to give it to a sprite, and whether a message box is expected to name
// it. The text in "what" serves as test name and as failure message, so it has to be unique and
// made of letters and digits.
struct MissingNameCase {
  const char* what;
  std::function<void(Sprite&)> configure;
  bool reported;  // with a box naming it
  const char* name;
};

// Adds the parameter to the sprite fixture, so the cases can use its texture writing and frame
// helpers.
class MissingNames : public SpriteBatching, public ::testing::WithParamInterface<MissingNameCase> {};

// A batch whose shader, target or texture is missing draws nothing at all: not with what the
// batch before it left bound.
TEST_P(MissingNames, ABatchWithAMissingResourceDrawsNothing) {
  const MissingNameCase& c = GetParam();
  WriteColours();
  Start();
  // Its batch comes first and leaves its shader, target and texture bound. If the broken batch
  // drew with these, (32, 32) would be painted.
  AddSprite("red", 0, 0, 8, 8);
  AddSprite("green", 16, 16, 48, 48, "default", 0, [&](Sprite& sprite) {
    // An unknown texture reports size zero, so the frame size is given by hand and does not depend
    // on the missing picture.
    sprite.m_frameSize = Vec2(16, 16);
    c.configure(sprite);
  });
  Frame();
  EXPECT_EQ(At("default", 4, 4).r, 255) << c.what;
  EXPECT_EQ(At("default", 32, 32).a, 0) << c.what;
  bool named = false;
  for (const auto& box : m_boxes.Boxes()) named = named || box.text.find(c.name) != std::string::npos;
  // Compares in both directions: the preloaded name must draw nothing without a box, the others
  // must be named in one.
  EXPECT_EQ(named, c.reported) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Resources, MissingNames,
    ::testing::Values(
        MissingNameCase{"UnknownTexture", [](Sprite& s) { s.ChangeTexture("no_such_texture"); },
                        true, "no_such_texture"},
        // preloaded names stay registered when their file failed to load, without a report
        MissingNameCase{"PreloadedTextureThatDidNotLoad",
                        [](Sprite& s) { s.ChangeTexture("YesButton"); }, false, "YesButton"},
        MissingNameCase{"UnknownPixelShader",
                        [](Sprite& s) { s.ChangePixelShader("no_such_shader"); }, true,
                        "no_such_shader"},
        MissingNameCase{"UnknownVertexShader",
                        [](Sprite& s) { s.ChangeVertexShader("no_such_shader"); }, true,
                        "no_such_shader"},
        MissingNameCase{"UnknownTarget", [](Sprite& s) { s.ChangeRenderTarget("no_such_target"); },
                        true, "no_such_target"}),
    [](const ::testing::TestParamInfo<MissingNameCase>& info) {
      return std::string(info.param.what);
    });

TEST_F(SpriteBatching, AnUnknownSceneShaderLeavesTheCompositeOut) {
  WriteColours();
  // light shafts that pass their source through: the last shader bound before the composite
  // would show the scene
  Options options;
  options.shaderDirectory = CopyGameShaders();
  m_dir.Write("Shaders/god_rays.ps",
              "#version 330 core\nin vec4 vColor;\nin vec2 vTexCoord;\nout vec4 fragColor;\n"
              "uniform sampler2D tex0_s0;\n"
              "void main() { fragColor = texture(tex0_s0, vTexCoord) * vColor; }\n");
  Start(options);
  // Culling is switched off so that the sprite is sure to be drawn into the scene; otherwise an
  // empty back buffer could simply mean an empty scene.
  AddSprite("red", 0, 0, 64, 64, "default", 0, [](Sprite& sprite) { sprite.m_cull = false; });
  AddSprite("blue", 0, 0, 8, 8, "hud");
  graphics().SetSceneShader("no_such_effect");
  Frame();
  EXPECT_EQ(BackBufferAt(400, 225).a, 0) << "the scene is not drawn through another shader";
  EXPECT_EQ(BackBufferAt(2, 2).b, 255) << "the overlays still are";
}

TEST_F(SpriteBatching, DebugShapesAreQueuedAndDiscardedEachFrame) {
  Start();
  graphics().DrawLine({0, 0}, {10, 10}, {1, 0, 0, 1});
  graphics().DrawCircle({0, 0}, 5, {0, 1, 0, 1});
  graphics().DrawBox({0, 0}, {4, 4}, {0, 0, 1, 1});
  // Two vertices for each line segment: 2 for the line, 16 for a circle of eight segments and 8
  // for the four sides of the box, 26 in all.
  EXPECT_EQ(graphics().GetDebugLineVertexCount(), 2u + 16u + 8u);
  const unsigned long long before = context().GetDrawCallCount();
  Frame();
  // No sprite was added, so the fixed passes are all that remains. The three shapes add no draw,
  // and the frame empties their queue.
  EXPECT_EQ(context().GetDrawCallCount() - before, kFixedPassDraws) << "never drawn";
  EXPECT_EQ(graphics().GetDebugLineVertexCount(), 0u);
}

TEST_F(SpriteBatching, LoadingFramesShowOnlyTheIndicator) {
  WriteColours();
  Start();
  AddSprite("red", 0, 0, 64, 64);
  Frame();
  g_factory->SetLoading(true);
  Sprite* dial = graphics().GetLoadingIndicator()->GetComponent<Sprite>("Sprite");
  ASSERT_NE(dial, nullptr);
  // The numbers fit a dial of four frames: 0.5 * 4 = 2, 0.99 * 4 = 3.96 is cut to 3, and 1.0 * 4 =
  // 4 is held at the last frame, 3. Naming std::pair in the first entry fixes the type for the
  // others.
  for (auto [progress, frame] : {std::pair{0.0f, 0}, {0.5f, 2}, {0.99f, 3}, {1.0f, 3}}) {
    g_factory->SetLoadProgress(progress);
    const unsigned long long presents = context().GetPresentCount();
    // The dial's single draw replaces the whole scene: neither the red sprite nor a fixed pass is
    // drawn while loading is set.
    EXPECT_EQ(DrawsInOneFrame(), 1u);
    EXPECT_EQ(context().GetPresentCount(), presents + 1);
    EXPECT_EQ(dial->GetCurrentFrame(), frame) << progress;
  }
  EXPECT_FLOAT_EQ(dial->GetTransform()->pos.x, 1100);
  EXPECT_FLOAT_EQ(dial->GetTransform()->pos.y, -600);
  g_factory->SetLoading(false);
  // With loading off the red batch and all the fixed passes are back, 1 + 16 = 17 draws.
  EXPECT_EQ(DrawsInOneFrame(), 1 + kFixedPassDraws);
}

// A scene that only carries its name.
class NamedScene : public State {
 public:
  explicit NamedScene(const std::string& name) : State(name) {}
  void Enter() override {}
  void Update(float) override {}
  void Exit() override {}
};

// Name of the scene being loaded and whether a loading frame appears for it. The flag stands for
// one draw and one present, or for none of either.
struct LoadingViewCase {
  const char* scene;
  bool shown;
};

class LoadingView : public SpriteBatching, public ::testing::WithParamInterface<LoadingViewCase> {};

// While the splashes and the main menu load, the last picture stays: nothing is drawn or shown.
TEST_P(LoadingView, ShownWhileLevelsLoadOnly) {
  Start();
  Frame();
  GameStateManager scenes;
  scenes.AddState(new NamedScene(GetParam().scene));
  g_factory->SetLoading(true);
  // Has to be read before DrawsInOneFrame, which runs the frame that is measured.
  const unsigned long long presents = context().GetPresentCount();
  const unsigned long long draws = DrawsInOneFrame();
  EXPECT_EQ(context().GetPresentCount() - presents, GetParam().shown ? 1u : 0u);
  EXPECT_EQ(draws, GetParam().shown ? 1u : 0u);
  g_factory->SetLoading(false);
}

INSTANTIATE_TEST_SUITE_P(Scenes, LoadingView,
                         ::testing::Values(LoadingViewCase{"StrathelSplash", false},
                                           LoadingViewCase{"GameSplash", false},
                                           LoadingViewCase{"MainMenu", false},
                                           LoadingViewCase{"01_Above", true}),
                         [](const ::testing::TestParamInfo<LoadingViewCase>& info) {
                           // Test names may hold only letters and digits, so other characters are
                           // dropped: "01_Above" becomes "01Above". The cast is needed because
                           // std::isalnum is undefined for negative char values.
                           std::string name;
                           for (const char* c = info.param.scene; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

TEST_F(SpriteBatching, IndicatorWithoutFramesUsesTheFirst) {
  Options options;
  // Names a texture but no frame size or animation. At progress 0.7 the usual dial would stand at
  // frame 2; this one has to stay at 0 and still be drawn.
  options.indicatorSprite =
      "<Sprite><string name=\"texture\">fill_mechanism</string></Sprite>";
  Start(options);
  g_factory->SetLoading(true);
  g_factory->SetLoadProgress(0.7f);
  EXPECT_EQ(DrawsInOneFrame(), 1u);
  EXPECT_EQ(graphics().GetLoadingIndicator()->GetComponent<Sprite>("Sprite")->GetCurrentFrame(), 0);
}

// Selects which of the two loading pictures is shown without its file; both must behave alike.
struct LoadingPictureCase {
  const char* what;
  bool indicator;  // else the loading screen
};

class MissingLoadingPicture : public SpriteBatching,
                              public ::testing::WithParamInterface<LoadingPictureCase> {};

// Without its picture a loading frame is cleared and shown, with nothing drawn on it.
TEST_P(MissingLoadingPicture, GivesAnEmptyFrame) {
  WriteColours();
  Options options;
  // a preloaded name whose file is missing: registered, without a picture
  options.indicatorSprite = "<Sprite><string name=\"texture\">teamLogo</string></Sprite>";
  Start(options);
  AddSprite("red", 0, 0, 64, 64);
  // An ordinary frame first, so that the loading frame has an earlier picture to clear away.
  Frame();
  const unsigned long long draws = context().GetDrawCallCount();
  const unsigned long long presents = context().GetPresentCount();
  // The indicator is reached through a normal Frame while loading is set, the loading screen by a
  // direct call. Each path must present exactly once.
  if (GetParam().indicator) {
    g_factory->SetLoading(true);
    Frame();
    g_factory->SetLoading(false);
  } else {
    graphics().DrawLoadingScreen();  // "loading_screen" is preloaded, but its file is missing
  }
  EXPECT_EQ(context().GetDrawCallCount(), draws) << GetParam().what;
  EXPECT_EQ(context().GetPresentCount(), presents + 1) << GetParam().what;
  EXPECT_EQ(BackBufferAt(400, 225).a, 0) << GetParam().what;
  // A preloaded name without its file is no reported error, so neither path may open a box.
  EXPECT_TRUE(m_boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Pictures, MissingLoadingPicture,
                         ::testing::Values(LoadingPictureCase{"LoadingScreen", false},
                                           LoadingPictureCase{"LoadingIndicator", true}),
                         [](const ::testing::TestParamInfo<LoadingPictureCase>& info) {
                           return std::string(info.param.what);
                         });

TEST_F(SpriteBatching, MissingIndicatorFileIsReportedAndLoadingFramesDrawNothing) {
  Options options;
  options.withLoadingIndicator = false;
  Start(options);
  EXPECT_EQ(graphics().GetLoadingIndicator(), nullptr);
  // The missing file is reported by Start itself, before any frame runs. Loading frames must then
  // cope with the null indicator.
  EXPECT_EQ(m_boxes.Boxes().size(), 1u);
  g_factory->SetLoading(true);
  EXPECT_EQ(DrawsInOneFrame(), 0u);
}

TEST_F(SpriteBatching, QuitHidesTheWindow) {
  Start();
  EXPECT_TRUE(m_window->IsShown());
  Message quit(MessageType::Quit);
  // The window is hidden within this call; no frame is needed for the message to take effect.
  m_engine->SendSystemMessage(quit);
  EXPECT_FALSE(m_window->IsShown());
}

TEST_F(SpriteBatching, ResolutionChangeResizesTheFullSizeTargets) {
  Start();
  // The number of modes is one past the last valid index, the smallest value that has to be
  // ignored.
  const std::size_t modes = graphics().GetDisplayModes().size();
  graphics().SetResolution(static_cast<unsigned int>(modes), false);  // past the list: ignored
  unsigned int width = 0, height = 0;
  ReadTarget("default", width, height);
  EXPECT_EQ(width, 64u);
  graphics().SetResolution(0, false);
  ReadTarget("default", width, height);
  // The target has its new size as soon as SetResolution returns, without a frame in between.
  EXPECT_EQ(width, 800u);
  EXPECT_EQ(height, 450u);
  ReadTarget("light", width, height);
  // "light" and "final_scene" are 640 by 480 while the mode is 800 by 450: their size does not
  // follow the resolution.
  EXPECT_EQ(width, 640u);
  EXPECT_EQ(height, 480u);
  ReadTarget("final_scene", width, height);
  EXPECT_EQ(width, 640u);
}

}  // namespace
}  // namespace Tenvik::Testing
