#pragma once
#include <string>
#include <vector>

#include "ui/UIElement.h"

namespace Tenvik {

class GameObject;

// A choice among texts, shown by the owner's label between two arrow objects. The arrow keys
// (or A and D) and clicks on the arrows step through the items, wrapping at both ends. Nothing
// is announced: the menu that owns the list reads the index when it needs the choice.
class HorizontalList : public UIElement {
 public:
  // Each character of the longest item widens the gap between the arrows by this much.
  static constexpr float kWidthPerCharacter = 50;

  HorizontalList();
  HorizontalList(const HorizontalList& other) : UIElement(other) {}
  HorizontalList& operator=(const HorizontalList& other);

  // Creates the arrows from the "Archetypes" directory's "arrowLeft.xml" and "arrowRight.xml".
  bool Initialize() override;
  // Over either arrow.
  bool IsMouseOver() const override;
  void CollectFadeTargets(std::vector<AlphaTweenAction::Setter>& setters) override;
  void PlaceParts() override;

  void AddItem(const std::string& text);
  // An index outside the items is reported and not applied.
  void SetIndex(int index);
  int GetIndex() const { return m_index; }
  const std::vector<std::string>& GetItems() const { return m_items; }
  float GetItemWidth() const { return m_itemWidth; }
  Sprite* GetLeftArrowSprite() const { return m_leftSprite; }
  Sprite* GetRightArrowSprite() const { return m_rightSprite; }

 protected:
  void UpdateElement(float dt) override;

 private:
  bool StepsLeft() const;
  bool StepsRight() const;
  void SetArrowFrames(int frame);

  std::vector<std::string> m_items;
  int m_index = -1;
  float m_itemWidth = 0;
  Text* m_text = nullptr;
  GameObject* m_leftArrow = nullptr;
  Sprite* m_leftSprite = nullptr;
  Transform* m_leftTransform = nullptr;
  GameObject* m_rightArrow = nullptr;
  Sprite* m_rightSprite = nullptr;
  Transform* m_rightTransform = nullptr;
};

void RegisterHorizontalListMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::HorizontalList)
