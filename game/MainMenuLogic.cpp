#include "game/MainMenuLogic.h"

#include "engine/BlockNew.h"
#include "game/MenuNames.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/Factory.h"
#include "engine/MetaNotPrimitive.h"
#include "ui/UserInterface.h"

TENVIK_DEFINE_META(Tenvik::MainMenuLogic, "Tenvik::MainMenuLogic")

namespace Tenvik {

namespace {

const char* const kShownObjects[] = {"main_menu_background", "game_logo"};

// The first live object of the name. Each visit of the scene brings the two pictures again; the
// copies that come after the first are destroyed, so they never pile up.
GameObject* KeepFirst(const char* name) {
  if (!g_factory) return nullptr;
  GameObject* kept = nullptr;
  for (const auto& [id, object] : g_factory->FindObjectsByName(name)) {
    if (object->IsDestroyed()) continue;
    if (!kept) kept = object;
    else g_factory->DestroyObject(object);
  }
  return kept;
}

void SetShown(GameObject* object, bool shown) {
  if (Sprite* sprite = object ? object->GetComponent<Sprite>("Sprite") : nullptr)
    sprite->SetVisible(shown);
}

}  // namespace

MainMenuLogic& MainMenuLogic::operator=(const MainMenuLogic& other) {
  Component::operator=(other);
  return *this;
}

Component* MainMenuLogic::Clone() { return BlockNew<MainMenuLogic>(*this); }

bool MainMenuLogic::Initialize() {
  for (const char* name : kShownObjects) SetShown(KeepFirst(name), true);
  if (g_userInterface) g_userInterface->PushMenu(MenuName::kMain);
  return true;
}

void MainMenuLogic::Update(float /*dt*/) {
  if ((g_factory && g_factory->IsLoading()) || !g_graphics) return;
  g_graphics->m_camera.MoveTo(0, 0);
  g_graphics->m_camera.SetZoom(1);
}

void MainMenuLogic::Destroy() {
  if (IsDestroyed()) return;
  Component::Destroy();
  for (const char* name : kShownObjects)
    if (g_factory) SetShown(g_factory->FindObject(name), false);
}

void RegisterMainMenuLogicMembers() {
  SetCreator<MainMenuLogic>(MetaTypeOf<MainMenuLogic>(), true);
}

}  // namespace Tenvik
