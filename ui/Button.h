#pragma once
#include "ui/UIElement.h"

namespace Tenvik {

class Menu;

// A button. A plain one announces itself when activated; a destructive one first opens its
// confirmation menu; a confirmation button answers yes (announcing the destructive button it
// confirms) or no, and closes its confirmation menu either way.
class Button : public UIElement {
 public:
  enum Kind : unsigned int { kPlain = 0, kDestructive = 1, kConfirmation = 2 };
  enum Answer : unsigned int { kUnassigned = 0, kYes = 1, kNo = 2 };

  Button();
  Button(const Button& other) : UIElement(other) {}
  Button& operator=(const Button& other);

  bool Initialize() override;
  virtual void OnPressed() {}

  void SetDestructive(Menu* confirmationMenu);
  void SetConfirmYes(Button* confirmedButton);
  void SetConfirmNo();
  unsigned int GetKind() const { return m_kind; }

 protected:
  void UpdateElement(float dt) override;

 private:
  void Activate();
  void AnswerConfirmation();

  Sprite* m_sprite = nullptr;
  unsigned int m_kind = kPlain;
  Menu* m_confirmationMenu = nullptr;
  unsigned int m_answer = kUnassigned;
  Button* m_confirmedButton = nullptr;
};

void RegisterButtonMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::Button)
