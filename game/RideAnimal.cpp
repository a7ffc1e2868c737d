/*
 * Lets the player ride a shark. Each Update either tries to mount the shark underfoot or continues
 * or ends the present ride. Mount changes the animal's box, gravity, buoyancy and grabbed state,
 * and Dismount puts them back; in between, Ride steers the animal towards the cursor and seats the
 * rider on it. If the animal is destroyed, HandleEvent lets go of it through Forget. While
 * m_riding is set, m_animal and m_animalBody are not null, and Ride and Dismount use them
 * unchecked.
 */
#include "game/RideAnimal.h"

#include "engine/AABB.h"
#include "engine/BlockNew.h"
#include "game/Controller.h"
#include "game/FluidControl.h"
#include "game/OwnerObject.h"
#include "game/Shark.h"
#include "game/SnapToDynamicGround.h"
#include "graphics/Sprite.h"
#include "input/Input.h"
#include "objects/EventHub.h"
#include "objects/GameObject.h"
#include "engine/MetaNotPrimitive.h"
#include "objects/Transform.h"
#include "physics/Buoyancy.h"
#include "physics/PhysicsBody.h"

TENVIK_DEFINE_META(Tenvik::RideAnimal, "Tenvik::RideAnimal")

namespace Tenvik {

namespace {

// The ridden body grows upwards to carry its rider, and shrinks back when left.
const AABB kRiddenBox(Vec2(-67, -27), Vec2(67, 123));
// Differs from kRiddenBox only in its top, 27 instead of 123, so changing boxes leaves the sides
// and the bottom in place.
const AABB kAnimalBox(Vec2(-67, -27), Vec2(67, 27));

}  // namespace

RideAnimal& RideAnimal::operator=(const RideAnimal& other) {
  Component::operator=(other);
  return *this;
}

Component* RideAnimal::Clone() { return BlockNew<RideAnimal>(*this); }

bool RideAnimal::Initialize() {
  if (!m_owner) return true;
  // Without a body Update does nothing at all; the other components are checked where they are
  // used.
  m_body = m_owner->GetComponent<PhysicsBody>("PhysicsBody");
  m_transform = m_owner->GetComponent<Transform>("Transform");
  m_snap = m_owner->GetComponent<SnapToDynamicGround>("SnapToDynamicGround");
  m_controller = m_owner->GetComponent<Controller>("Controller");
  m_sprite = m_owner->GetComponent<Sprite>("Sprite");
  m_fluid = m_owner->GetComponent<FluidControl>("FluidControl");
  return true;
}

void RideAnimal::Destroy() {
  if (IsDestroyed()) return;
  Component::Destroy();
  // Must come before m_animal is cleared, since the id is read from it.
  if (m_animal) DisconnectEvent(m_animal->GetId(), EventType::ObjectDestroyed, this);
  m_riding = false;
  m_animal = nullptr;
  m_animalBody = nullptr;
  m_animalSprite = nullptr;
}

void RideAnimal::JumpOff() {
  // This only starts the countdown. Update ends the ride while it is running and allows no new one
  // until it reaches zero.
  m_jumpOffTimer = kJumpOffFrames;
  if (m_sprite) m_sprite->PlayAnimation("player_jump", false, false);
}

bool RideAnimal::UsesWaterPower() const {
  return m_controller && (m_controller->IsGatherHeld() || m_controller->GetUltimateGodPowers());
}

GameObject* RideAnimal::SharkUnderfoot() const {
  if (!m_snap || !m_snap->IsSnapped() || !m_snap->GetSnappedBody()) return nullptr;
  GameObject* under = OwnerObject(*m_snap->GetSnappedBody());
  return under && under->GetName() == "shark" ? under : nullptr;
}

void RideAnimal::Update(float /*dt*/) {
  if (!m_body) return;
  // Counted down before it is tested: a count of 3 refuses mounting on the next two updates and
  // allows it on the third.
  if (m_jumpOffTimer > 0) --m_jumpOffTimer;
  if (!m_riding) {
    if (m_jumpOffTimer > 0 || !UsesWaterPower()) return;
    if (GameObject* shark = SharkUnderfoot()) Mount(shark);
    return;
  }
  // Asked only during a ride. Mounting does not look at the water, so a rider with too few
  // particles is let off on the following update.
  const bool enoughWater = m_fluid && m_fluid->GetHeldCount() >= kParticlesToRide;
  if (UsesWaterPower() && enoughWater && m_jumpOffTimer == 0) Ride();
  else Dismount();
}

void RideAnimal::Mount(GameObject* shark) {
  PhysicsBody* body = shark->GetComponent<PhysicsBody>("PhysicsBody");
  // Leaves before any state has changed, which keeps m_animalBody valid for the whole ride.
  if (!body) return;
  m_riding = true;
  m_animal = shark;
  m_animalBody = body;
  m_animalSprite = shark->GetComponent<Sprite>("Sprite");
  m_body->SetCollisionLayer(kRiderLayer);
  m_animalBody->SetBox(kRiddenBox);
  m_animalBody->SetAffectedByGravity(false);
  // This and SetSharkGrabbed work through m_animal, so they have to follow its assignment.
  SetAnimalFloats(false);
  ConnectEvent(shark->GetId(), EventType::ObjectDestroyed, this, "AnimalDestroyed");
  if (m_sprite) m_sprite->PlayAnimation("player_idle", true, false);
  SetSharkGrabbed(true);
}

void RideAnimal::Ride() {
  const bool steering = m_controller && m_controller->IsInputEnabled();
  bool facingLeft = false;
  // Without steering no new velocity is given to the animal here.
  if (steering && g_input) {
    const Vec2 heading = Normalized(g_input->GetCursorWorld() - m_animalBody->GetPosition());
    const bool braking = g_input->IsKeyDown(kBrakeKey) || g_input->IsKeyDown(kOtherBrakeKey);
    m_brake = braking ? kBrake : 0;
    m_animalBody->SetVelocity(heading * (kRideSpeed + m_brake));
    facingLeft = heading.x < 0;
  }
  if (m_animalSprite) m_animalSprite->SetHorizontalFlip(facingLeft);
  if (m_sprite) m_sprite->SetHorizontalFlip(facingLeft);
  // The rider is placed by hand each update, so a speed of its own would only pull it off the
  // seat.
  m_body->SetVelocity(0, 0);
  const AABB& box = m_body->GetAABB();
  const Vec2 seat = m_animalBody->GetPosition();
  // The rider goes half its box height above the animal's position, less 5 units: a box 100 high
  // on an animal at y 200 is placed at y 245.
  m_body->SetPosition(Vec2(seat.x, seat.y + (box.maximum.y - box.minimum.y) / 2 - 5));
}

void RideAnimal::Dismount() {
  // The animal is restored first, because Forget clears the pointers these calls go through.
  SetSharkGrabbed(false);
  SetAnimalFloats(true);
  m_animalBody->SetAffectedByGravity(true);
  DisconnectEvent(m_animal->GetId(), EventType::ObjectDestroyed, this);
  Forget();
}

void RideAnimal::HandleEvent(const std::string& name, void* data) {
  if (name != "AnimalDestroyed" || !data) return;
  auto* animal = static_cast<GameObject*>(data);
  DisconnectEvent(animal->GetId(), EventType::ObjectDestroyed, this);
  // An animal that is no longer the ridden one must not end the present ride. Forget still resets
  // the box through m_animalBody, so the event has to arrive while that body exists.
  if (animal == m_animal) Forget();
}

// Off the animal: the rider collides as the player again and the animal has its own box back.
void RideAnimal::Forget() {
  // m_body is used unchecked here: a ride starts from Update, which returns early without one.
  m_riding = false;
  m_body->SetCollisionLayer(kPlayerLayer);
  if (m_animalBody) m_animalBody->SetBox(kAnimalBox);
  m_animal = nullptr;
  m_animalBody = nullptr;
  m_animalSprite = nullptr;
}

void RideAnimal::SetSharkGrabbed(bool grabbed) {
  if (Shark* shark = m_animal ? m_animal->GetComponent<Shark>("Shark") : nullptr) shark->SetGrabbed(grabbed);
}

void RideAnimal::SetAnimalFloats(bool floats) {
  if (Buoyancy* buoyancy = m_animal ? m_animal->GetComponent<Buoyancy>("Buoyancy") : nullptr) buoyancy->m_on = floats;
}

void RegisterRideAnimalMembers() { SetCreator<RideAnimal>(MetaTypeOf<RideAnimal>(), true); }

}  // namespace Tenvik
