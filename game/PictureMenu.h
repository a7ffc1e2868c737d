#pragma once
#include <string>

#include "flow/ActionList.h"
#include "ui/Menu.h"

namespace Tenvik {

class GameObject;
class Sprite;

// A menu that shows a picture besides its elements. The picture exists only while the menu is
// on the stack and fades with the menu's focus.
class PictureMenu : public Menu {
 public:
  // The picture comes from the "Archetypes" directory's file; zeroAlpha hides it on creation
  // (otherwise its file starts it transparent). The subclass adds the elements and registers.
  PictureMenu(const std::string& name, std::string pictureFile, bool zeroAlpha);

  void Update(float dt) override;
  void OnEnterStack() override;
  void OnEnterFocus() override;
  void OnExitFocus() override;
  void OnExitStack() override;

  GameObject* GetPicture() const { return m_picture; }

 private:
  void FadePicture(float from, float to);

  std::string m_pictureFile;
  bool m_zeroAlpha;
  GameObject* m_picture = nullptr;
  Sprite* m_pictureSprite = nullptr;
  // The picture's fades, kept apart so that they go with the picture.
  ActionList m_pictureFades;
};

}  // namespace Tenvik
