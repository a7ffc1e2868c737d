/*
 * Works out a whole number from where its owner stands horizontally, using the reflected width and
 * limits. Initialize must run first, because it looks up the transform that GetValue reads. The
 * value is computed on each call and not stored.
 */
#include "ui/Slider.h"

#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "objects/Transform.h"

TENVIK_DEFINE_META(Tenvik::Slider, "Tenvik::Slider")

namespace Tenvik {

Slider::Slider() : UIElement("Slider", "NULL", 0, 0) {}

Slider::Slider(const Slider& other)
    : UIElement(other), m_width(other.m_width), m_minVal(other.m_minVal), m_maxVal(other.m_maxVal) {}

Slider& Slider::operator=(const Slider& other) {
  UIElement::operator=(other);
  m_width = other.m_width;
  m_minVal = other.m_minVal;
  m_maxVal = other.m_maxVal;
  return *this;
}

bool Slider::Initialize() {
  m_transform = GetOwnerTransform();
  m_sprite = GetOwnerSprite();
  return true;
}

int Slider::GetValue() const {
  // Keeps the division below from dividing by zero.
  if (m_width == 0) return 0;
  // Without a transform the slider counts as standing at x = 0.
  const float x = m_transform ? m_transform->pos.x : 0;
  return static_cast<int>((m_maxVal - m_minVal) / m_width * (m_width * 0.5f + x) + 0.5f);
}

void RegisterSliderMembers() {
  MetaType* meta = MetaTypeOf<Slider>();
  TENVIK_MEMBER(meta, Slider, m_clickableArea);
  TENVIK_MEMBER(meta, Slider, m_elementName);
  TENVIK_MEMBER(meta, Slider, m_width);
  TENVIK_MEMBER(meta, Slider, m_minVal);
  TENVIK_MEMBER(meta, Slider, m_maxVal);
  SetCreator<Slider>(meta, true);
}

}  // namespace Tenvik
