/*
 * Runs a two-state control whose value is drawn by a second object, the mark. Initialize finds the
 * box sprite and creates the mark, and must run before either can be drawn. Each update moves the
 * mark to its place, picks the box frame from focus and activation, flips the value when activated
 * and redraws the mark last. The mark is not part of the owner, so it is placed and faded
 * separately.
 */
#include "ui/CheckBox.h"

#include "engine/Engine.h"
#include "graphics/Sprite.h"
#include "objects/Factory.h"
#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "objects/Transform.h"
#include "ui/CheckBoxChanged.h"
#include "ui/UserInterface.h"

TENVIK_DEFINE_META(Tenvik::CheckBox, "Tenvik::CheckBox")

namespace Tenvik {

namespace {
constexpr int kNormalFrame = 0;
constexpr int kFocusedFrame = 1;
constexpr int kPressedFrame = 2;
constexpr int kUncheckedFrame = 0;
constexpr int kCheckedFrame = 1;
// The mark stands this far left of the box's left quarter.
constexpr float kMarkGap = 25;
}  // namespace

CheckBox::CheckBox() : UIElement("CheckBox", "NULL", 0, 0) {}

CheckBox& CheckBox::operator=(const CheckBox& other) {
  UIElement::operator=(other);
  // Only the value is copied on top of the base; the target keeps its own sprites, so the two
  // boxes do not share a mark.
  m_checked = other.m_checked;
  return *this;
}

bool CheckBox::Initialize() {
  m_boxSprite = GetOwnerSprite();
  // A mark that already exists is kept, so calling this again creates no second object.
  if (g_factory && g_engine && !m_mark)
    m_mark = g_factory->CreateAndInitialize(g_engine->GetResourceDirectory("Archetypes").fullPath +
                                            "checkbox.xml");
  // Without its file the box works on, showing no mark.
  m_markSprite = m_mark ? m_mark->GetComponent<Sprite>("Sprite") : nullptr;
  m_markTransform = m_mark ? m_mark->GetComponent<Transform>("Transform") : nullptr;
  ShowValue();
  return true;
}

void CheckBox::CollectFadeTargets(std::vector<AlphaTweenAction::Setter>& setters) {
  UIElement::CollectFadeTargets(setters);
  if (m_markSprite) setters.push_back(SpriteAlphaSetter(m_markSprite));
}

void CheckBox::PlaceParts() {
  if (!m_markTransform) return;
  // With a frame 400 wide the mark stands 400 * 0.25 + 25 = 125 left of the element's place;
  // without a box sprite it stands 25 left.
  const float width = m_boxSprite ? m_boxSprite->GetFrameSize().x * 0.25f + kMarkGap : kMarkGap;
  m_markTransform->pos = GetPlace() - Vec2(width, 0);
}

void CheckBox::SetChecked(bool checked) {
  m_checked = checked;
  ShowValue();
}

void CheckBox::UpdateElement(float /*dt*/) {
  PlaceParts();
  if (!HasFocus()) {
    if (m_boxSprite) m_boxSprite->SetCurrentFrame(kNormalFrame);
  } else {
    if (m_boxSprite) m_boxSprite->SetCurrentFrame(IsActivationHeld() ? kPressedFrame : kFocusedFrame);
    if (WasActivated()) {
      PlayClickSound();
      // The flip comes before the message is built, so listeners receive the new value.
      m_checked = !m_checked;
      CheckBoxChanged changed(m_checked, m_elementName);
      if (g_engine) g_engine->SendSystemMessage(changed);
    }
  }
  // Redrawn on every update because m_checked is public and can change without SetChecked; a
  // change made by a listener shows here too.
  ShowValue();
}

void CheckBox::ShowValue() {
  if (m_markSprite) m_markSprite->SetCurrentFrame(m_checked ? kCheckedFrame : kUncheckedFrame);
}

void RegisterCheckBoxMembers() {
  MetaType* meta = MetaTypeOf<CheckBox>();
  TENVIK_MEMBER(meta, CheckBox, m_clickableArea);
  TENVIK_MEMBER(meta, CheckBox, m_elementName);
  TENVIK_MEMBER(meta, CheckBox, m_checked);
  SetCreator<CheckBox>(meta, true);
}

}  // namespace Tenvik
