/*
 * Ties a picture object's life to a menu's time on the stack. OnEnterStack creates it, the focus
 * changes fade it, and OnExitStack clears the fades and destroys it. Without a picture or its
 * sprite the fades do nothing and the menu still works.
 */
#include "game/PictureMenu.h"

#include "engine/Engine.h"
#include "graphics/Sprite.h"
#include "objects/Factory.h"
#include "ui/AlphaTweenAction.h"

namespace Tenvik {

PictureMenu::PictureMenu(const std::string& name, std::string pictureFile, bool zeroAlpha)
    : Menu(name), m_pictureFile(std::move(pictureFile)), m_zeroAlpha(zeroAlpha) {}

void PictureMenu::Update(float dt) {
  Menu::Update(dt);
  // This list belongs to this class alone, so the fades would stand still without this call.
  m_pictureFades.Update(dt);
}

void PictureMenu::OnEnterStack() {
  // An existing picture is kept, so entering twice does not create a second one.
  if (!g_factory || !g_engine || m_picture) return;
  m_picture = g_factory->CreateAndInitialize(
      g_engine->GetResourceDirectory("Archetypes").fullPath + m_pictureFile);
  m_pictureSprite = m_picture ? m_picture->GetComponent<Sprite>("Sprite") : nullptr;
  if (m_pictureSprite && m_zeroAlpha) m_pictureSprite->SetAlpha(0);
}

void PictureMenu::OnEnterFocus() { FadePicture(0, 1); }

void PictureMenu::OnExitFocus() { FadePicture(1, 0); }

void PictureMenu::OnExitStack() {
  // Its fades would go on writing into the freed picture: they go first, and the picture
  // vanishes at once.
  m_pictureFades.Clear();
  if (m_picture && g_factory) g_factory->DestroyObject(m_picture);
  m_picture = nullptr;
  m_pictureSprite = nullptr;
}

void PictureMenu::FadePicture(float from, float to) {
  if (!m_pictureSprite) return;
  // The lambda captures the sprite itself and not the menu, so it does not notice when
  // m_pictureSprite is set to null.
  Sprite* sprite = m_pictureSprite;
  m_pictureFades.Add(new AlphaTweenAction([sprite](float alpha) { sprite->SetAlpha(alpha); }, from,
                                          to - from, kFadeSeconds, false));
}

}  // namespace Tenvik
