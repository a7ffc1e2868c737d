#pragma once
#include "game/SplashSequence.h"
#include "objects/Component.h"

namespace Tenvik {

class GameObject;

// The first splash screen: fades the "strathelLogo" object in, holds it, fades it out and
// moves on to the next scene without a transition. A mouse click, Enter, Escape or Space skips
// both splash screens and goes to the main menu.
class StrathelSplashLogic : public Component {
 public:
  StrathelSplashLogic() : Component("StrathelSplashLogic") {}
  // Copies start with no sequence and no logo.
  StrathelSplashLogic(const StrathelSplashLogic& other) : Component(other) {}
  StrathelSplashLogic& operator=(const StrathelSplashLogic& other);

  Component* Clone() override;
  bool Initialize() override;
  void Update(float dt) override;
  void Destroy() override;

 private:
  void Skip();

  static constexpr float kHoldSeconds = 1.8f;

  SplashSequence m_sequence;
  GameObject* m_logo = nullptr;  // forgotten once destroyed: the Factory frees it soon after
};

void RegisterStrathelSplashLogicMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::StrathelSplashLogic)
