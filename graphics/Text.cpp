/*
 * Turns a string into character sprites and places them around the owner's transform. Initialize
 * finds the transform and font, readies the prototype and calls SetText, which clones one sprite
 * per character. Update moves those sprites through LayOut only when the text or position has
 * changed, then passes colour and time on to them. The string and the sprites run in parallel by
 * index, so a line break character has a sprite too.
 */
#include "graphics/Text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/BlockNew.h"
#include "engine/FatalError.h"
#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "engine/PrimitiveTypes.h"
#include "graphics/Font.h"
#include "graphics/Sprite.h"
#include "objects/ComponentOwner.h"
#include "objects/Transform.h"

TENVIK_DEFINE_META(Tenvik::Text, "Tenvik::Text")

namespace Tenvik {

namespace {

constexpr unsigned char kLineBreak = '\\';
constexpr int kTextLayer = 10;
constexpr float kMoveTolerance = 0.001f;

// The transform pointer is read first, because the sprite's block is gone by the time the
// transform is freed.
void DeleteSpriteWithTransform(Sprite* sprite) {
  Transform* transform = sprite->GetTransform();
  sprite->Destroy();
  BlockDelete(sprite, sizeof(Sprite));
  BlockDelete(transform, sizeof(Transform));
}

}  // namespace

Text::Text() : Component("Text") {}

Text::Text(const Text& other)
    : Component(other),
      m_scale(other.m_scale),
      m_fontName(other.m_fontName),
      m_textIsHud(other.m_textIsHud),
      m_textColor(other.m_textColor),
      m_font(other.m_font),
      m_string(other.m_string),
      m_alignment(other.m_alignment),
      m_needsLayout(true) {
  // Each text frees its own prototype, so the copy needs a separate one. The transform and
  // character sprites are not taken over; Initialize supplies them.
  if (other.m_prototype) m_prototype = static_cast<Sprite*>(other.m_prototype->Clone());
}

Text& Text::operator=(const Text& other) {
  if (this == &other) return *this;
  Component::operator=(other);
  m_scale = other.m_scale;
  m_string = other.m_string;
  m_fontName = other.m_fontName;
  m_textIsHud = other.m_textIsHud;
  m_textColor = other.m_textColor;
  m_font = other.m_font;
  m_alignment = other.m_alignment;
  m_needsLayout = true;
  return *this;
}

Text::~Text() {
  DeleteCharacterSprites();
  if (m_prototype) {
    // The prototype shares the owner's transform, which is not ours to free.
    m_prototype->Destroy();
    BlockDelete(m_prototype, sizeof(Sprite));
  }
}

Component* Text::Clone() { return BlockNew<Text>(*this); }

bool Text::Initialize() {
  if (!m_transform && m_owner) m_transform = m_owner->GetComponent<Transform>("Transform");
  m_font = FindFont(m_fontName);
  PreparePrototype();
  // No position matches this one, so the first update lays the text out.
  m_lastPosition = Vec2(FLT_MIN, FLT_MAX);
  // Must follow PreparePrototype, since SetText builds nothing without a prototype. Passing the
  // member itself is harmless: the string is merely assigned to itself.
  SetText(m_string);
  return true;
}

// A copied text arrives with a prototype, which is reused. Settings made here reach the characters
// because they are cloned from it afterwards.
void Text::PreparePrototype() {
  if (!m_prototype) m_prototype = BlockNew<Sprite>();
  if (!m_prototype) return;
  // Without a font the prototype keeps no cell size; every layout then reports the font.
  if (m_font) m_prototype->m_frameSize = Vec2(float(m_font->cellWidth), float(m_font->cellHeight));
  m_prototype->SetTransform(m_transform);
  if (m_textIsHud) m_prototype->ChangeRenderTarget("hud");
  m_prototype->ChangeTexture(m_fontName);
  m_prototype->ChangePixelShader("texture");
  m_prototype->SetZLayer(kTextLayer);
  m_prototype->Initialize();
}

void Text::SetText(const std::string& text) {
  m_needsLayout = true;
  m_string = text;
  DeleteCharacterSprites();
  m_textWidth = 0;
  if (!m_prototype) return;  // not initialised yet: Initialize builds the characters

  float x = 0;
  for (char character : m_string) {
    // The unsigned cast keeps codes above 127 from becoming negative indexes into the advances.
    const auto code = static_cast<unsigned char>(character);
    AddCharacterSprite(code, x);
    const float advance = m_font ? m_scale * float(m_font->advances[code]) : 0.0f;
    x += advance;
    m_textWidth += advance;
  }
}

void Text::AddCharacterSprite(unsigned char code, float x) {
  auto* sprite = static_cast<Sprite*>(m_prototype->Clone());
  // Every character gets its own transform so that it can be placed alone. If either allocation
  // fails, the other object is freed and the character is skipped.
  Transform* transform = m_transform ? static_cast<Transform*>(m_transform->Clone()) : BlockNew<Transform>();
  if (!sprite || !transform) {
    if (sprite) BlockDelete(sprite, sizeof(Sprite));
    if (transform) BlockDelete(transform, sizeof(Transform));
    return;
  }
  sprite->ChangeTexture(m_fontName);
  transform->scale = Vec2(m_scale, m_scale);
  transform->pos.x = x;
  // Comes before Initialize, which fails for a sprite without a transform.
  sprite->SetTransform(transform);
  sprite->Initialize();
  sprite->SetCurrentFrame(code);
  m_characterSprites.push_back(sprite);
}

void Text::DeleteCharacterSprites() {
  for (Sprite* sprite : m_characterSprites) DeleteSpriteWithTransform(sprite);
  m_characterSprites.clear();
}

// Reads the transform unchecked; Update has already returned if there is none.
bool Text::HasMoved() const {
  return std::fabs(m_transform->pos.x - m_lastPosition.x) > kMoveTolerance ||
         std::fabs(m_transform->pos.y - m_lastPosition.y) > kMoveTolerance;
}

void Text::Update(float dt) {
  if (!m_transform) return;
  if (m_needsLayout || HasMoved()) {
    // With no font the update stops here, so the sprites are not updated and the last position is
    // not stored.
    if (!LayOut()) return;
  }
  for (Sprite* sprite : m_characterSprites) {
    // Colour is passed on at every update, so SetColor needs no new layout.
    sprite->SetColor(m_textColor);
    sprite->Update(dt);
  }
  if (m_prototype) m_prototype->Update(dt);
  m_lastPosition = m_transform->pos;
}

// Example with scale 1, advances A 10, B 12, C 8, and the text A, B, break, C at x 100: A lands at
// 100, B at 110 and C at 100 one line lower. The widest line measures 10, so everything then
// shifts left by 5, to 95, 105 and 95.
bool Text::LayOut() {
  m_needsLayout = false;
  m_font = FindFont(m_fontName);
  if (!m_font) {
    Alert("Font: " + m_fontName + " does not exist!");
    return false;
  }

  const float x0 = m_transform->pos.x, y0 = m_transform->pos.y;
  float cursorX = x0, y = y0, previousAdvance = 0, widest = 0;
  // Assignment replaces the string but not the sprites, so the lengths can differ; the smaller one
  // bounds both indexes.
  const std::size_t count = std::min(m_string.size(), m_characterSprites.size());
  for (std::size_t i = 0; i < count; ++i) {
    const auto code = static_cast<unsigned char>(m_string[i]);
    float advance = 0;
    if (code == kLineBreak) {
      widest = std::max(widest, cursorX - x0);
      cursorX = x0;
      y -= float(m_font->lineHeight) * m_scale;
    } else {
      // The step uses the advance of the character before. It is zero at the start and after a
      // break, which puts the first character of a line at x0.
      cursorX += previousAdvance;
      advance = m_scale * float(m_font->advances[code]);
    }
    if (Transform* transform = m_characterSprites[i]->GetTransform()) transform->pos = Vec2(cursorX, y);
    previousAdvance = advance;
  }
  // Each line is measured to its last character's origin, the last line one advance less.
  widest = std::max(widest, cursorX - previousAdvance - x0);

  // One shift applies to all characters, so the lines share a left edge and the block is centred
  // by its widest line.
  if (m_alignment == kCentreAlignment)
    for (Sprite* sprite : m_characterSprites)
      if (Transform* transform = sprite->GetTransform()) transform->pos.x -= widest / 2;
  return true;
}

// The string is registered as a plain member, so a value set this way does not pass through
// SetText; Initialize builds its characters.
void RegisterTextMembers() {
  MetaType* meta = MetaTypeOf<Text>();
  TENVIK_MEMBER(meta, Text, m_fontName);
  TENVIK_MEMBER(meta, Text, m_string);
  TENVIK_MEMBER(meta, Text, m_scale);
  TENVIK_MEMBER(meta, Text, m_textIsHud);
  SetCreator<Text>(meta, true);
}

}  // namespace Tenvik
