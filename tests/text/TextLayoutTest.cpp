/*
 * Checks where Text places its character sprites, which font cell each one shows and how wide the
 * string measures, with no graphics device involved. The fixture writes small font files with
 * hand-picked advances, loads them and hands out initialised texts on objects of their own. Sprite
 * counts and frames can be read as soon as MakeText returns, while positions and colours are read
 * after an Update. The expected coordinates follow from those advances, the 40-unit line height,
 * the scale and the owner's position.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "graphics/Font.h"
#include "graphics/Sprite.h"
#include "graphics/Text.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

// Builds eight header lines of name and value, then one advance line per byte code from 0 to 255.
// A code missing from advances gets 10.
std::string FontFile(int cellWidth, int cellHeight, int lineHeight, const std::map<int, int>& advances) {
  std::string text = "Image Width,512\nImage Height,512\nCell Width," + std::to_string(cellWidth) +
                     "\nCell Height," + std::to_string(cellHeight) + "\nStart Char,0\nFont Name,x\nFont Height," +
                     std::to_string(lineHeight) + "\nFont Width,0\n";
  for (int code = 0; code < 256; ++code) {
    auto it = advances.find(code);
    text += "Char " + std::to_string(code) + " Base Width," + std::to_string(it == advances.end() ? 10 : it->second) + "\n";
  }
  return text;
}

// Texts on objects of their own, without a graphics device: layout only.
class TextLayout : public ::testing::Test {
 protected:
  // The font files must be written and their folder registered before LoadFonts runs. If loading
  // fails, the ASSERT ends SetUp and gtest skips the test body but still calls TearDown, which
  // then finds no objects.
  void SetUp() override {
    m_engine.SetFixedStep(true);
    m_engine.AddResourceDirectory("Fonts", m_dir.Path() + "/Fonts/");
    m_dir.Write("Fonts/layout.fnt", FontFile(32, 32, 40, {{'A', 20}, {'B', 24}, {'C', 16}, {'\\', 3}}));
    m_dir.Write("Fonts/zero_cells.fnt", FontFile(0, 32, 40, {}));
    m_dir.Write("Fonts/latin.fnt", FontFile(32, 32, 40, {{0xC3, 21}, {0xA9, 17}}));
    ASSERT_TRUE(LoadFonts());
  }
  // Runs before the fixture's members are destroyed, so the objects go while m_engine still
  // exists.
  void TearDown() override {
    for (GameObject* object : m_objects) DeleteTemplate(object);
  }

  // Font, string, scale and layer are set and the owner has its Transform before Initialize runs.
  // The object is recorded in m_objects at once, so TearDown destroys it even when a later check
  // fails.
  Text* MakeText(const std::string& font, const std::string& string, Vec2 position = {100, 50},
                 float scale = 1, bool hud = true) {
    GameObject* object = BlockNew<GameObject>();
    m_objects.push_back(object);
    auto* transform = BlockNew<Transform>();
    transform->pos = position;
    object->AddComponent(transform);
    auto* text = BlockNew<Text>();
    text->m_fontName = font;
    text->SetText(string);
    text->m_scale = scale;
    text->m_textIsHud = hud;
    object->AddComponent(text);
    EXPECT_TRUE(text->Initialize());
    return text;
  }

  // at() throws on a bad index, which gtest reports as a failed test instead of reading past the
  // end.
  static Vec2 Position(const Text* text, size_t index) {
    return text->GetCharacterSprites().at(index)->GetTransform()->pos;
  }
  static Transform* OwnerTransform(Text* text) {
    return text->GetOwner()->GetComponent<Transform>("Transform");
  }

  Testing::TempDir m_dir;
  Testing::MessageBoxRecorder m_boxes;
  Engine m_engine;
  std::vector<GameObject*> m_objects;
};

// One position per character of the string, the backslash included, because it gets a sprite too.
struct LayoutCase {
  float scale;
  Vec2 expected[4];
};

// WithParamInterface only adds GetParam; TestWithParam would bring in a second ::testing::Test
// base beside the one from TextLayout.
class TextLines : public TextLayout, public ::testing::WithParamInterface<LayoutCase> {};

// A and B on the first line, C one line lower; every character moves left by half the widest
// line's measure, which is B's origin here.
TEST_P(TextLines, BackslashBreaksTheLineAndLinesAreCentred) {
  const LayoutCase& c = GetParam();
  Text* text = MakeText("layout", "AB\\C", {100, 50}, c.scale);
  text->Update(0);
  ASSERT_EQ(text->GetCharacterSprites().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(Position(text, i).x, c.expected[i].x) << i;
    EXPECT_FLOAT_EQ(Position(text, i).y, c.expected[i].y) << i;
    EXPECT_FLOAT_EQ(text->GetCharacterSprites()[i]->GetTransform()->scale.x, c.scale);
  }
  // The width sums every character's advance, the backslash's too.
  EXPECT_FLOAT_EQ(text->GetTextWidth(), c.scale * (20 + 24 + 3 + 16));
}

INSTANTIATE_TEST_SUITE_P(Scales, TextLines,
                         ::testing::Values(LayoutCase{1, {{90, 50}, {110, 50}, {90, 10}, {90, 10}}},
                                           LayoutCase{2, {{80, 50}, {120, 50}, {80, -30}, {80, -30}}}),
                         [](const auto& info) { return "Scale" + std::to_string(int(info.param.scale)); });

TEST_F(TextLayout, SingleLineIsMeasuredOneAdvanceShortOfItsLastOrigin) {
  Text* text = MakeText("layout", "ABC", {0, 0});
  text->Update(0);
  // origins 0, 20, 44; measure 44 - 16 = 28
  EXPECT_FLOAT_EQ(Position(text, 0).x, -14);
  // Half of 28 comes off each origin: 20 - 14 = 6 here.
  EXPECT_FLOAT_EQ(Position(text, 1).x, 6);
  EXPECT_FLOAT_EQ(Position(text, 2).x, 30);
}

TEST_F(TextLayout, OnlyAMoveBeyondATolerancePlacesTheCharactersAgain) {
  Text* text = MakeText("layout", "AB");
  text->Update(0);
  Transform* owner = OwnerTransform(text);
  Transform* first = text->GetCharacterSprites()[0]->GetTransform();
  // A marker no layout would produce: it survives as long as the characters are not placed again.
  first->pos = Vec2(999, 999);

  owner->pos.x += 0.0005f;
  owner->pos.y -= 0.0005f;
  text->Update(0);
  EXPECT_FLOAT_EQ(first->pos.x, 999);

  owner->pos = Vec2(300, 50);
  text->Update(0);
  EXPECT_FLOAT_EQ(first->pos.x, 300);  // one line measures 20 - 24 < 0: no shift
  EXPECT_FLOAT_EQ(first->pos.y, 50);
}

// SetText replaces the characters at once, with no Update needed for the new count. The marker on
// B disappears although the string is unchanged, and B returns to 100 + 20 = 120.
TEST_F(TextLayout, SettingTheSameStringRebuildsEveryCharacter) {
  Text* text = MakeText("layout", "AB");
  text->Update(0);
  text->GetCharacterSprites()[1]->GetTransform()->pos = Vec2(999, 999);
  text->SetText("AB");
  ASSERT_EQ(text->GetCharacterSprites().size(), 2u);
  text->Update(0);
  EXPECT_FLOAT_EQ(Position(text, 1).x, 120);
  text->SetText("ABCA");
  EXPECT_EQ(text->GetCharacterSprites().size(), 4u);
  text->SetText("");
  EXPECT_TRUE(text->GetCharacterSprites().empty());
  EXPECT_FLOAT_EQ(text->GetTextWidth(), 0);
}

TEST_F(TextLayout, CharactersShowTheirCodeCellsOfTheFontSheet) {
  Text* text = MakeText("layout", "AC");
  const Sprite* prototype = text->GetPrototype();
  ASSERT_NE(prototype, nullptr);
  EXPECT_EQ(prototype->GetTexture(), "layout");
  EXPECT_EQ(prototype->GetPixelShader(), "texture");
  EXPECT_EQ(prototype->GetZLayer(), 10);
  EXPECT_FLOAT_EQ(prototype->GetFrameSize().x, 32);
  EXPECT_EQ(prototype->GetCurrentFrame(), 0);  // the prototype is drawn too, with cell 0
  // The character code itself is the frame index, so 'A' shows cell 65.
  EXPECT_EQ(text->GetCharacterSprites()[0]->GetCurrentFrame(), 'A');
  EXPECT_EQ(text->GetCharacterSprites()[1]->GetCurrentFrame(), 'C');
  EXPECT_EQ(text->GetCharacterSprites()[1]->GetTexture(), "layout");
}

TEST_F(TextLayout, HudTextsDrawIntoTheHudAndWorldTextsIntoTheDefaultLayer) {
  Text* hud = MakeText("layout", "A");
  // No Update follows, so the render target must already be settled when MakeText returns.
  Text* world = MakeText("layout", "A", {0, 0}, 1, false);
  EXPECT_EQ(hud->GetPrototype()->GetRenderTarget(), "hud");
  EXPECT_EQ(hud->GetCharacterSprites()[0]->GetRenderTarget(), "hud");
  EXPECT_EQ(world->GetPrototype()->GetRenderTarget(), "default");
  EXPECT_EQ(world->GetCharacterSprites()[0]->GetRenderTarget(), "default");
}

TEST_F(TextLayout, CharactersTakeTheTextColourEveryUpdate) {
  Text* text = MakeText("layout", "AB");
  // Set after the characters exist, so the colour has to be passed on to them.
  text->SetColor(Color(1, 0.5f, 0, 0.25f));
  text->Update(0);
  for (const Sprite* sprite : text->GetCharacterSprites()) {
    EXPECT_FLOAT_EQ(sprite->GetColor().g, 0.5f);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.25f);
  }
}

TEST_F(TextLayout, MissingFontIsReportedAtEveryLayoutAttempt) {
  Text* text = MakeText("no_such_font", "AB");
  EXPECT_EQ(text->GetCharacterSprites().size(), 2u);
  text->Update(0);
  EXPECT_TRUE(m_boxes.Saw("Font: no_such_font does not exist!"));
  // Forgetting the first box makes the next check depend on a new one.
  m_boxes.Clear();
  text->Update(0);  // the text never got laid out, so it tries again
  EXPECT_TRUE(m_boxes.Saw("Font: no_such_font does not exist!"));
}

TEST_F(TextLayout, CodesAbove127IndexTheirOwnAdvances) {
  // Where char is signed these bytes are negative; they must be read as 195 and 169 to pick the
  // right cell and advance.
  Text* text = MakeText("latin", "\xC3\xA9", {0, 0});
  text->Update(0);
  ASSERT_EQ(text->GetCharacterSprites().size(), 2u);
  EXPECT_EQ(text->GetCharacterSprites()[0]->GetCurrentFrame(), 0xC3);
  EXPECT_EQ(text->GetCharacterSprites()[1]->GetCurrentFrame(), 0xA9);
  EXPECT_FLOAT_EQ(text->GetTextWidth(), 21 + 17);
  // The difference cancels the centring shift and leaves the first character's advance.
  EXPECT_FLOAT_EQ(Position(text, 1).x - Position(text, 0).x, 21);
}

TEST_F(TextLayout, ZeroCellWidthDoesNotStopTheText) {
  Text* text = MakeText("zero_cells", "AB");
  text->Update(0.016f);
  EXPECT_FLOAT_EQ(text->GetPrototype()->GetFrameSize().x, 0);
  EXPECT_EQ(text->GetCharacterSprites().size(), 2u);
}

TEST_F(TextLayout, CloneKeepsTheSettingsAndBuildsItsOwnCharacters) {
  // Scale and layer differ from MakeText's defaults, so a setting lost in cloning would show.
  Text* original = MakeText("layout", "AB", {0, 0}, 2, false);
  original->SetColor(Color(0, 1, 0, 1));
  auto* copy = static_cast<Text*>(original->Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->m_fontName, "layout");
  EXPECT_EQ(copy->GetText(), "AB");
  EXPECT_FLOAT_EQ(copy->m_scale, 2);
  EXPECT_FALSE(copy->m_textIsHud);
  EXPECT_FLOAT_EQ(copy->GetColor().g, 1);
  EXPECT_TRUE(copy->GetCharacterSprites().empty());

  // The copy comes without an owner; it needs an object with a Transform before Initialize can
  // build its characters.
  GameObject* object = BlockNew<GameObject>();
  m_objects.push_back(object);
  object->AddComponent(BlockNew<Transform>());
  object->AddComponent(copy);
  EXPECT_TRUE(copy->Initialize());
  EXPECT_EQ(copy->GetCharacterSprites().size(), 2u);
  EXPECT_NE(copy->GetCharacterSprites()[0], original->GetCharacterSprites()[0]);
}

}  // namespace
}  // namespace Tenvik
