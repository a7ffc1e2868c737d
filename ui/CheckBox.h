#pragma once
#include "ui/UIElement.h"

namespace Tenvik {

class GameObject;

// A check box: the face is the box with its label, and a separate check-mark object left of
// it shows the value. Activating it flips the value and announces the new one.
class CheckBox : public UIElement {
 public:
  CheckBox();
  CheckBox(const CheckBox& other) : UIElement(other), m_checked(other.m_checked) {}
  CheckBox& operator=(const CheckBox& other);

  // Creates the check mark from the "Archetypes" directory's "checkbox.xml".
  bool Initialize() override;
  void CollectFadeTargets(std::vector<AlphaTweenAction::Setter>& setters) override;
  void PlaceParts() override;

  bool IsChecked() const { return m_checked; }
  // Shows a setting's current value; announces nothing.
  void SetChecked(bool checked);
  Sprite* GetCheckMarkSprite() const { return m_markSprite; }

  // Reflected.
  bool m_checked = false;

 protected:
  void UpdateElement(float dt) override;

 private:
  void ShowValue();

  Sprite* m_boxSprite = nullptr;
  GameObject* m_mark = nullptr;
  Sprite* m_markSprite = nullptr;
  Transform* m_markTransform = nullptr;
};

void RegisterCheckBoxMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::CheckBox)
