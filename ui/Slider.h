#pragma once
#include "ui/UIElement.h"

namespace Tenvik {

// A value between a minimum and a maximum, read from where the slider stands across its width.
// Nothing moves it, and no menu of the game uses one.
class Slider : public UIElement {
 public:
  Slider();
  Slider(const Slider& other);
  Slider& operator=(const Slider& other);

  bool Initialize() override;
  // The value at the transform's x, rounded; 0 for a slider without width.
  virtual int GetValue() const;

  // Reflected.
  float m_width = 0;
  float m_minVal = 0;
  float m_maxVal = 0;

 protected:
  void UpdateElement(float /*dt*/) override {}

 private:
  Sprite* m_sprite = nullptr;
  Transform* m_transform = nullptr;
};

void RegisterSliderMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::Slider)
