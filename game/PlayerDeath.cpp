/*
 * Subscribes a component to its owner's "Death" signal for as long as the component lives, and
 * remembers the object named "player". Initialize connects and Destroy disconnects.
 */
#include "game/PlayerDeath.h"

#include "engine/BlockNew.h"
#include "game/OwnerObject.h"
#include "objects/EventHub.h"
#include "objects/Factory.h"
#include "engine/MetaNotPrimitive.h"

TENVIK_DEFINE_META(Tenvik::PlayerDeath, "Tenvik::PlayerDeath")

namespace Tenvik {

PlayerDeath& PlayerDeath::operator=(const PlayerDeath& other) {
  Component::operator=(other);
  return *this;
}

Component* PlayerDeath::Clone() { return BlockNew<PlayerDeath>(*this); }

bool PlayerDeath::Initialize() {
  m_player = g_factory ? g_factory->FindObject("player") : nullptr;
  // The id is stored so that Destroy disconnects from the very object that was connected, without
  // asking for the owner again.
  m_subscribedTo = OwnerObjectId(*this);
  ConnectSignal(m_subscribedTo, "Death", this, "Death");
  return true;
}

void PlayerDeath::Destroy() {
  // A second call returns here, so the signal is disconnected once.
  if (IsDestroyed()) return;
  Component::Destroy();
  DisconnectSignal(m_subscribedTo, "Death", this);
}

void PlayerDeath::HandleEvent(const std::string& /*name*/, void* /*data*/) {}

void RegisterPlayerDeathMembers() {
  SetCreator<PlayerDeath>(MetaTypeOf<PlayerDeath>(), true);
}

}  // namespace Tenvik
