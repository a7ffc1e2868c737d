/*
 * Keeps named menus in a map that owns them and a stack of plain pointers to the open ones.
 * PushMenu takes focus from the old top before the new menu enters the stack and gains it, and
 * PopMenu hands focus back to the menu underneath. Each step calls the menu's own hook first and
 * then broadcasts the matching message through the engine. Gaining focus fades a menu in and
 * losing it fades it out.
 */
#include "ui/UserInterface.h"

#include <algorithm>

#include "audio/Sound.h"
#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "engine/FatalError.h"
#include "objects/ComponentOwner.h"
#include "ui/Menu.h"
#include "ui/OnMenuEnterFocusMsg.h"
#include "ui/OnMenuEnterStackMsg.h"
#include "ui/OnMenuExitFocusMsg.h"
#include "ui/OnMenuExitStackMsg.h"

namespace Tenvik {

UserInterface* g_userInterface = nullptr;

namespace {

template <typename MessageClass>
void Broadcast(const Menu& menu) {
  // The message carries the menu's name, not a pointer. Without an engine nothing is sent, though
  // the menu's own hooks still run.
  MessageClass message(menu.GetName());
  if (g_engine) g_engine->SendSystemMessage(message);
}

}  // namespace

UserInterface::UserInterface() {
  FatalErrorIf(g_userInterface != nullptr, "There already exists a user interface");
  g_userInterface = this;
}

UserInterface::~UserInterface() {
  // The stack goes first because its pointers refer to menus that the next two lines destroy.
  m_menuStack.clear();
  m_menus.clear();
  m_replacedMenus.clear();
  if (m_uiSound) DeleteComponent(m_uiSound);
  // Cleared only if it still points here, so that another instance's registration survives.
  if (g_userInterface == this) g_userInterface = nullptr;
}

bool UserInterface::Initialize() {
  // A second call keeps the existing player.
  if (!m_uiSound) {
    m_uiSound = BlockNew<Sound>();
    if (m_uiSound) m_uiSound->Initialize();
  }
  return true;
}

void UserInterface::Update(float dt) {
  if (!m_menusEnabled) return;
  for (auto& [name, menu] : m_menus) menu->Update(dt);
}

void UserInterface::RegisterMenu(Menu* menu) {
  if (!menu) return;
  std::unique_ptr<Menu>& slot = m_menus[menu->GetName()];
  // A replaced menu stays alive, but FindMenu no longer returns it and Update no longer reaches
  // it.
  if (slot) m_replacedMenus.push_back(std::move(slot));
  slot.reset(menu);
}

Menu* UserInterface::FindMenu(const std::string& name) const {
  auto found = m_menus.find(name);
  return found == m_menus.end() ? nullptr : found->second.get();
}

Menu* UserInterface::GetTopMenu() const { return m_menuStack.empty() ? nullptr : m_menuStack.back(); }

bool UserInterface::IsOnStack(const Menu* menu) const {
  return std::find(m_menuStack.begin(), m_menuStack.end(), menu) != m_menuStack.end();
}

void UserInterface::TakeFocus(Menu& menu) {
  menu.OnEnterFocus();
  Broadcast<OnMenuEnterFocusMsg>(menu);
  menu.FadeMenu(0, 1, Menu::kFadeSeconds, false);
  // Input only once the fade-in is over.
  menu.ActivateAfterFade();
}

void UserInterface::LoseFocus(Menu& menu) {
  menu.OnExitFocus();
  Broadcast<OnMenuExitFocusMsg>(menu);
  // Input stops at once, while the fade-out still runs.
  menu.SetActive(false);
  menu.FadeMenu(1, 0, Menu::kFadeSeconds, false);
}

void UserInterface::PushMenu(const std::string& name) {
  Menu* menu = FindMenu(name);
  if (!menu) {
    FatalError("Cannot push the " + name + " menu onto the stack" +
               " because it has not been registered");
    return;
  }
  if (IsOnStack(menu)) {
    // Twice on the stack it would be popped twice and faded by both entries.
    FatalError("This menu is already in the menu stack");
    return;
  }
  // The old top loses focus while it is still the top; on an empty stack there is nothing to fade.
  if (Menu* top = GetTopMenu()) LoseFocus(*top);
  m_menuStack.push_back(menu);
  menu->OnEnterStack();
  Broadcast<OnMenuEnterStackMsg>(*menu);
  TakeFocus(*menu);
}

void UserInterface::PopMenu() {
  if (m_menuStack.empty()) return;
  PlayMenuSound("menu_back_button");
  Menu* menu = m_menuStack.back();
  // Removed before the hooks and messages, so whoever handles them already sees the menu below as
  // the top.
  m_menuStack.pop_back();
  menu->OnExitStack();
  Broadcast<OnMenuExitStackMsg>(*menu);
  menu->OnExitFocus();
  Broadcast<OnMenuExitFocusMsg>(*menu);
  menu->FadeMenu(1, 0, Menu::kFadeSeconds, false);
  menu->SetActive(false);
  if (Menu* top = GetTopMenu()) TakeFocus(*top);
}

void UserInterface::CloseAllMenus() {
  if (m_menuStack.empty()) return;
  // Only the top menu needs a fade and a focus exit; those below went through LoseFocus when they
  // were covered.
  Menu* top = m_menuStack.back();
  top->FadeMenu(1, 0, Menu::kFadeSeconds, false);
  top->SetActive(false);
  top->OnExitFocus();
  Broadcast<OnMenuExitFocusMsg>(*top);
  // Looping over a copy keeps the iteration valid if a hook or message handler changes the stack.
  // The stack itself is emptied only after the last message.
  const std::vector<Menu*> closing = m_menuStack;
  for (Menu* menu : closing) {
    menu->OnExitStack();
    Broadcast<OnMenuExitStackMsg>(*menu);
  }
  m_menuStack.clear();
}

void UserInterface::PlayHoverSound() { PlayMenuSound("menu_hover_button"); }

void UserInterface::PlayClickSound() { PlayMenuSound("menu_click_button"); }

void UserInterface::PlayPauseOpenSound() { PlayMenuSound("pause_menu_open"); }

void UserInterface::PlayMenuSound(const std::string& name) {
  if (m_uiSound) m_uiSound->Play(name);
}

}  // namespace Tenvik
