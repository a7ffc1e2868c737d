/*
 * Lets the player step through a row of texts, one shown at a time. AddItem fills the list and
 * widens the space between the arrows, while SetIndex is what puts a text on the label, so the
 * owner has to choose an index after adding items. Each update places the arrows, colours them by
 * focus through their frames, and turns a key press or an arrow click into a new index that goes
 * through SetIndex. The arrows are separate objects, so they are placed and faded apart from the
 * owner.
 */
#include "ui/HorizontalList.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/FatalError.h"
#include "graphics/Sprite.h"
#include "graphics/Text.h"
#include "input/Input.h"
#include "input/KeyCode.h"
#include "objects/Factory.h"
#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "objects/Transform.h"

TENVIK_DEFINE_META(Tenvik::HorizontalList, "Tenvik::HorizontalList")

namespace Tenvik {

namespace {
constexpr int kFocusedArrowFrame = 1;
constexpr int kUnfocusedArrowFrame = 2;
// Space between the longest item and each arrow.
constexpr float kArrowGap = 70;

// Gives null without a factory or an engine, so the callers test the result before asking it for
// components.
GameObject* CreateArrow(const char* file) {
  if (!g_factory || !g_engine) return nullptr;
  return g_factory->CreateAndInitialize(g_engine->GetResourceDirectory("Archetypes").fullPath + file);
}
}  // namespace

HorizontalList::HorizontalList() : UIElement("HorizontalList", "NULL", 0, 0) {}

HorizontalList& HorizontalList::operator=(const HorizontalList& other) {
  // Items, index and arrows are not copied; the target keeps its own.
  UIElement::operator=(other);
  return *this;
}

bool HorizontalList::Initialize() {
  m_text = GetOwnerText();
  // Arrows that already exist are kept, so calling this again creates no second pair.
  if (!m_leftArrow) m_leftArrow = CreateArrow("arrowLeft.xml");
  if (!m_rightArrow) m_rightArrow = CreateArrow("arrowRight.xml");
  // A missing arrow file leaves that arrow out; the keys still step through the items.
  m_leftSprite = m_leftArrow ? m_leftArrow->GetComponent<Sprite>("Sprite") : nullptr;
  m_leftTransform = m_leftArrow ? m_leftArrow->GetComponent<Transform>("Transform") : nullptr;
  m_rightSprite = m_rightArrow ? m_rightArrow->GetComponent<Sprite>("Sprite") : nullptr;
  m_rightTransform = m_rightArrow ? m_rightArrow->GetComponent<Transform>("Transform") : nullptr;
  return true;
}

// Replaces the base's test of the clickable area, so hovering over the text alone does not give
// the list the focus.
bool HorizontalList::IsMouseOver() const {
  return (m_leftSprite && m_leftSprite->ContainsMouse()) ||
         (m_rightSprite && m_rightSprite->ContainsMouse());
}

void HorizontalList::CollectFadeTargets(std::vector<AlphaTweenAction::Setter>& setters) {
  UIElement::CollectFadeTargets(setters);
  if (m_leftSprite) setters.push_back(SpriteAlphaSetter(m_leftSprite));
  if (m_rightSprite) setters.push_back(SpriteAlphaSetter(m_rightSprite));
}

void HorizontalList::PlaceParts() {
  const float arrowWidth = m_leftSprite ? m_leftSprite->GetFrameSize().x : 0;
  // Only the left arrow is measured, and both arrows use the same distance. With an arrow 100 wide
  // and a longest item of 10 characters (500), each stands 50 + 250 + 70 = 370 from the middle.
  const float distance = arrowWidth * 0.5f + m_itemWidth * 0.5f + kArrowGap;
  const Vec2 place = GetPlace();
  if (m_leftTransform) m_leftTransform->pos = place - Vec2(distance, 0);
  if (m_rightTransform) m_rightTransform->pos = place + Vec2(distance, 0);
}

void HorizontalList::AddItem(const std::string& text) {
  m_items.push_back(text);
  // The width only grows, so the arrows stay put while shorter items are shown. size() counts
  // bytes, so a character stored in several bytes counts several times.
  m_itemWidth = std::max(m_itemWidth, kWidthPerCharacter * static_cast<float>(text.size()));
  PlaceParts();
}

void HorizontalList::SetIndex(int index) {
  const bool outside = index < 0 || static_cast<std::size_t>(index) >= m_items.size();
  FatalErrorIf(outside, "UI HList index out of range");
  // Leaving here keeps the old index and text if the report returns, and protects the item lookup
  // below.
  if (outside) return;
  m_index = index;
  if (m_text) m_text->SetText(m_items[static_cast<std::size_t>(index)]);
}

void HorizontalList::UpdateElement(float /*dt*/) {
  PlaceParts();
  if (!HasFocus()) {
    SetArrowFrames(kUnfocusedArrowFrame);
    return;
  }
  SetArrowFrames(kFocusedArrowFrame);
  // With nothing to choose from, the arrows choose nothing.
  if (m_items.empty()) return;
  const int last = static_cast<int>(m_items.size()) - 1;
  int index = m_index;
  // With three items, left from 0 gives 2 and right from 2 gives 0. Left wins when both are
  // triggered in the same update. With a single item at index 0 the result is 0 again, so the
  // label is not set anew.
  if (StepsLeft()) index = index == 0 ? last : index - 1;
  else if (StepsRight()) index = index == last ? 0 : index + 1;
  if (index != m_index) SetIndex(index);
}

bool HorizontalList::StepsLeft() const {
  if (!g_input) return false;
  // The keys work wherever the cursor is, while a click counts only over this arrow.
  return g_input->IsKeyTriggered(Key::Left) || g_input->IsKeyTriggered(Key::A) ||
         (m_leftSprite && m_leftSprite->ContainsMouse() &&
          g_input->IsMouseTriggered(Input::kMouseCodeBase));
}

bool HorizontalList::StepsRight() const {
  if (!g_input) return false;
  return g_input->IsKeyTriggered(Key::Right) || g_input->IsKeyTriggered(Key::D) ||
         (m_rightSprite && m_rightSprite->ContainsMouse() &&
          g_input->IsMouseTriggered(Input::kMouseCodeBase));
}

void HorizontalList::SetArrowFrames(int frame) {
  if (m_leftSprite) m_leftSprite->SetCurrentFrame(frame);
  if (m_rightSprite) m_rightSprite->SetCurrentFrame(frame);
}

void RegisterHorizontalListMembers() {
  MetaType* meta = MetaTypeOf<HorizontalList>();
  TENVIK_MEMBER(meta, HorizontalList, m_clickableArea);
  TENVIK_MEMBER(meta, HorizontalList, m_elementName);
  SetCreator<HorizontalList>(meta, true);
}

}  // namespace Tenvik
