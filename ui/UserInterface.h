#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/System.h"

namespace Tenvik {

class Menu;
class Sound;

// Owns the game's menus, registered by name once at start-up, and opens and closes them as a
// stack. Only the top menu takes input; the ones below stay faded out. Every change of the
// stack and of its top is broadcast.
class UserInterface : public System {
 public:
  UserInterface();
  ~UserInterface() override;
  UserInterface(const UserInterface&) = delete;
  UserInterface& operator=(const UserInterface&) = delete;

  // Creates the player of the menu sounds.
  bool Initialize() override;
  // Every registered menu, open or not, in name order.
  void Update(float dt) override;
  std::string GetName() override { return "UserInterface"; }

  // Takes ownership. A later menu of the same name takes the earlier one's place.
  void RegisterMenu(Menu* menu);
  // A name not registered, or a menu already on the stack, is reported and not pushed.
  void PushMenu(const std::string& name);
  void PopMenu();
  void CloseAllMenus();
  Menu* GetTopMenu() const;
  Menu* FindMenu(const std::string& name) const;
  const std::vector<Menu*>& GetMenuStack() const { return m_menuStack; }
  bool IsOnStack(const Menu* menu) const;

  void SetMenusEnabled(bool enabled) { m_menusEnabled = enabled; }
  bool AreMenusEnabled() const { return m_menusEnabled; }

  void PlayHoverSound();
  void PlayClickSound();
  void PlayPauseOpenSound();

 private:
  void PlayMenuSound(const std::string& name);
  void TakeFocus(Menu& menu);
  void LoseFocus(Menu& menu);

  std::map<std::string, std::unique_ptr<Menu>> m_menus;
  // Menus replaced under their name; kept, since elements may still point at them.
  std::vector<std::unique_ptr<Menu>> m_replacedMenus;
  std::vector<Menu*> m_menuStack;
  bool m_menusEnabled = true;
  Sound* m_uiSound = nullptr;  // owned
};

extern UserInterface* g_userInterface;

}  // namespace Tenvik
