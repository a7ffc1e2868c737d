#pragma once
#include <string>

#include "engine/Vec2.h"
#include "flow/ActionList.h"

namespace Tenvik {

class UIElement;

// A named column of UI elements with one focused element. Elements stand top to bottom in the
// order they were added, starting at the menu's offset; the up and down keys move the focus
// while the menu is the top of the stack. The menu's own action list runs its fades, the focus
// growth and the delayed activation.
class Menu {
 public:
  static constexpr float kNormalScale = 0.4f;
  static constexpr float kFocusedScale = 0.5f;
  static constexpr float kVerticalGap = 45;
  static constexpr float kFadeSeconds = 0.33f;

  explicit Menu(std::string name);
  virtual ~Menu() = default;
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  // Places the element below the others and links it last; the first becomes focused. An
  // element already in the menu is reported and left where it is.
  void AddElement(UIElement* element);
  // Grows the new focus and shrinks the old one; nothing when it already has the focus.
  void FocusElement(UIElement* element, bool withSound);
  virtual void Update(float dt);
  // Tweens the alpha of every element's face, label and parts from `from` to `to`.
  void FadeMenu(float from, float to, float seconds, bool blocking);
  // The menu takes input once a fade's time has passed.
  void ActivateAfterFade();

  virtual void OnEnterStack() {}
  virtual void OnEnterFocus() {}
  virtual void OnExitFocus() {}
  virtual void OnExitStack() {}

  const std::string& GetName() const { return m_menuName; }
  const Vec2& GetOffset() const { return m_offset; }
  bool IsActive() const { return m_isActive; }
  void SetActive(bool active) { m_isActive = active; }
  bool IsTopMenu() const;
  UIElement* GetFocused() const { return m_focused; }
  UIElement* GetFirstElement() const { return m_firstElement; }
  UIElement* GetLastElement() const { return m_lastElement; }
  bool Holds(const UIElement* element) const;
  ActionList& GetActions() { return m_actions; }

  // Creates an entry's object from a file of a resource directory ("Buttons", "CheckBoxes",
  // "HorizLists") and adds its element. Null, after a report naming the file, when the file
  // gives no object or the object holds no element.
  UIElement* AddElementFromFile(const std::string& directory, const std::string& file);

 protected:
  // The top of the column in screen units; set before the first element is added.
  Vec2 m_offset;

 private:
  float NextLayoutHeight() const;

  std::string m_menuName;
  UIElement* m_firstElement = nullptr;
  UIElement* m_lastElement = nullptr;
  UIElement* m_focused = nullptr;
  bool m_isActive = false;
  ActionList m_actions;
};

}  // namespace Tenvik
