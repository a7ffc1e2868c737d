#pragma once
#include "game/SplashSequence.h"
#include "objects/Component.h"

namespace Tenvik {

class GameObject;

// The second splash screen: makes the team logo from "team_logo.xml", fades it in, holds it,
// fades it out and moves on to the next scene without a transition. The skip inputs move on at
// once.
class GameSplashLogic : public Component {
 public:
  GameSplashLogic() : Component("GameSplashLogic") {}
  // Copies start with no sequence and no logo.
  GameSplashLogic(const GameSplashLogic& other) : Component(other) {}
  GameSplashLogic& operator=(const GameSplashLogic& other);

  Component* Clone() override;
  // Makes the logo here, on the main thread once the scene is taken over, so that it belongs
  // to this scene and dies with it.
  bool Initialize() override;
  void Update(float dt) override;
  void Destroy() override;

 private:
  static constexpr float kHoldSeconds = 1.0f;

  SplashSequence m_sequence;
  GameObject* m_logo = nullptr;
};

void RegisterGameSplashLogicMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::GameSplashLogic)
