#pragma once
#include "objects/Component.h"
#include "objects/EventHandler.h"

namespace Tenvik {

class GameObject;

// Listens for its own object's "Death"; the death itself is the creature's and the player's
// business, so the signal is only received.
class PlayerDeath : public Component, public EventHandler {
 public:
  PlayerDeath() : Component("PlayerDeath") {}
  PlayerDeath(const PlayerDeath& other) : Component(other) {}
  PlayerDeath& operator=(const PlayerDeath& other);

  Component* Clone() override;
  bool Initialize() override;
  void Destroy() override;
  void HandleEvent(const std::string& name, void* data) override;

  GameObject* GetPlayer() const { return m_player; }

 private:
  GameObject* m_player = nullptr;
  int m_subscribedTo = -1;
};

void RegisterPlayerDeathMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::PlayerDeath)
