/*
 * Turns key and mouse state into the player's movement, animations, sounds and water powers.
 * Initialize looks up the sibling components; each may be absent, but without a body Update does
 * nothing. Update advances the queued actions first, then handles death, the jump cooldown,
 * footsteps, the jump arc, movement and water, in that order. Walk or StandStill runs before
 * JumpOrHop, and they hand on one velocity by reference. The jump cooldown links these steps: it
 * keeps ground contact just after take-off from counting as a landing or cancelling the jump.
 */
#include "game/Controller.h"

#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MathFunctions.h"
#include "engine/Random.h"
#include "flow/GameStateManager.h"
#include "flow/Go4It.h"
#include "flow/TweenAction.h"
#include "flow/WaitAction.h"
#include "game/FluidControl.h"
#include "game/OwnSound.h"
#include "game/RideAnimal.h"
#include "game/SnapToDynamicGround.h"
#include "game/Splash.h"
#include "graphics/Sprite.h"
#include "input/Input.h"
#include "objects/Factory.h"
#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "engine/PrimitiveTypes.h"
#include "objects/Transform.h"
#include "physics/Buoyancy.h"
#include "physics/CollisionQueries.h"
#include "physics/PhysicsBody.h"

TENVIK_DEFINE_META(Tenvik::Controller, "Tenvik::Controller")

namespace Tenvik {

namespace {

constexpr int kLeftMouse = 238;
constexpr int kRightMouse = 239;
const Color kBurstColour(0, 0, 0.2f, 1);

// Picks one of three numbered sounds: a Rand() of 4 gives 4 % 3 + 1 = 2, so "footstep_left_"
// becomes "footstep_left_2".
std::string OneOfThree(const std::string& prefix) { return prefix + std::to_string(Rand() % 3 + 1); }

}  // namespace

Controller::Controller()
    : Component("Controller"),
      m_left{30, 203},
      m_right{32, 205},
      m_jump{17, 200},
      m_gather{kRightMouse},
      m_throw{kLeftMouse} {}

// The sibling pointers, sound channels, queued actions and particle template are left out on
// purpose. They belong to one owner, and a shared template would be deleted twice; the copy gets
// its own in Initialize.
Controller::Controller(const Controller& other)
    : Component(other),
      m_godPowersOn(other.m_godPowersOn),
      m_ultimateGodPowersOn(other.m_ultimateGodPowersOn),
      m_jumpOffAllowed(other.m_jumpOffAllowed),
      m_left(other.m_left),
      m_right(other.m_right),
      m_jump(other.m_jump),
      m_gather(other.m_gather),
      m_throw(other.m_throw) {}

Controller& Controller::operator=(const Controller& other) {
  Component::operator=(other);
  m_godPowersOn = other.m_godPowersOn;
  m_ultimateGodPowersOn = other.m_ultimateGodPowersOn;
  m_jumpOffAllowed = other.m_jumpOffAllowed;
  m_left = other.m_left;
  m_right = other.m_right;
  m_jump = other.m_jump;
  m_gather = other.m_gather;
  m_throw = other.m_throw;
  return *this;
}

Component* Controller::Clone() { return BlockNew<Controller>(*this); }

bool Controller::Initialize() {
  if (m_owner) {
    m_body = m_owner->GetComponent<PhysicsBody>("PhysicsBody");
    m_buoyancy = m_owner->GetComponent<Buoyancy>("Buoyancy");
    m_sprite = m_owner->GetComponent<Sprite>("Sprite");
    m_queries = m_owner->GetComponent<CollisionQueries>("CollisionQueries");
    m_snap = m_owner->GetComponent<SnapToDynamicGround>("SnapToDynamicGround");
    m_fluid = m_owner->GetComponent<FluidControl>("FluidControl");
    m_ride = m_owner->GetComponent<RideAnimal>("RideAnimal");
    ReportMissingSiblings();
  }
  // The sprite may not have loaded its sets yet: its object initialises it after this one.
  m_idleStarted = m_sprite && m_sprite->HasAnimationSet("player_idle");
  if (m_idleStarted) PlayAnimation("player_idle", true);
  if (g_factory && g_engine)
    m_particleArchetype =
        g_factory->CreateTemplate(g_engine->GetResourceDirectory("Archetypes").fullPath + "fluid_particle.xml");
  return true;
}

// The player plays with what it has; a content mistake is said once, when it starts.
void Controller::ReportMissingSiblings() const {
  const std::pair<const void*, const char*> siblings[] = {
      {m_body, "PhysicsBody"},          {m_buoyancy, "Buoyancy"},         {m_sprite, "Sprite"},
      {m_queries, "CollisionQueries"},  {m_snap, "SnapToDynamicGround"}, {m_fluid, "FluidControl"},
      {m_ride, "RideAnimal"}};
  std::string missing;
  for (const auto& [component, name] : siblings)
    if (!component) missing += std::string(missing.empty() ? "" : ", ") + name;
  if (missing.empty()) return;
  const auto* object = dynamic_cast<const GameObject*>(m_owner);
  LogWarning("The controller of \"" + (object ? object->GetName() : std::string()) + "\" has no " + missing +
             " beside it; the player goes without" + (m_body ? "." : ", and without a body it cannot move."));
}

void Controller::Destroy() {
  if (IsDestroyed()) return;
  Component::Destroy();
  // A template was never added to the Factory, so only DeleteTemplate may free it.
  if (m_particleArchetype) DeleteTemplate(m_particleArchetype);
  m_particleArchetype = nullptr;
  StopChannels();
  m_actions.Clear();
}

bool Controller::IsGrounded() const { return m_queries && m_queries->IsOnGround(); }
bool Controller::IsRiding() const { return m_ride && m_ride->IsRiding(); }
bool Controller::IsGatherHeld() const { return g_input && m_gather.IsHeld(*g_input); }

void Controller::PlayAnimation(const std::string& name, bool loop) {
  if (m_sprite) m_sprite->PlayAnimation(name, loop, false);
}

void Controller::Update(float /*dt*/) {
  if (!m_body) return;
  if (!m_idleStarted) {
    m_idleStarted = true;
    PlayAnimation("player_idle", true);
  }
  // Read once, so that every step below judges the same animation even after an earlier step has
  // started another.
  const std::string animation = m_sprite ? m_sprite->GetCurrentAnimation() : std::string();
  // Runs before the death check because the shrinking, the wait and the restart queued by Kill
  // must go on while the player is dead.
  m_actions.Update();
  if (m_isDead) {
    // Undoes whatever movement the body made since its previous position, so the dead player stays
    // in place.
    m_body->SetPosition(m_body->GetPreviousPosition());
    return;
  }
  // Counts updates, not seconds.
  if (m_jumpCooldown > 0) --m_jumpCooldown;
  Footsteps(animation);
  if (m_isJumping) JumpArc(animation);
  if (m_inputEnabled && g_input) Move(animation);
  Water();
}

// A step frame can stay up for several updates, so the flag allows one sound per showing. Any
// other frame, another animation or leaving the ground clears it for the next step.
void Controller::Footsteps(const std::string& animation) {
  if (!IsGrounded() || animation != "player_walk" || !m_sprite) {
    m_footstepPlayed = false;
    return;
  }
  const int frame = m_sprite->GetCurrentFrame();
  if (frame != kLeftStepFrame && frame != kRightStepFrame) {
    m_footstepPlayed = false;
    return;
  }
  if (m_footstepPlayed) return;
  PlayOwnSound(*this, OneOfThree(frame == kLeftStepFrame ? "footstep_left_" : "footstep_right_"));
  m_footstepPlayed = true;
}

// Follows the vertical speed from 750 at take-off: below 50 the top animation replaces the jump,
// and below -100 the fall replaces the top. Each change requires the animation before it, so none
// is restarted.
void Controller::JumpArc(const std::string& animation) {
  const float rising = m_body->GetVelocity().y;
  if (animation == "player_jump" && rising < 50) PlayAnimation("player_jump_top", false);
  else if (animation == "player_jump_top" && rising < -100) PlayAnimation("player_fall", false);
  // The feet may still touch the ground just after take-off. A jump sets the cooldown to 10, so
  // the tenth update after it is the first that can count as a landing.
  if (m_jumpCooldown == 0 && IsGrounded()) {
    m_isJumping = false;
    PlayOwnSound(*this, "jump_landing");
  }
}

// Holding both directions counts as holding neither, and so does riding: all of these go to
// StandStill.
void Controller::Move(const std::string& animation) {
  Vec2 velocity = m_body->GetVelocity();
  const bool left = m_left.IsHeld(*g_input), right = m_right.IsHeld(*g_input);
  if (left && !right && !IsRiding()) Walk(-1, animation, velocity);
  else if (right && !left && !IsRiding()) Walk(1, animation, velocity);
  else StandStill(animation, velocity);
  JumpOrHop(velocity);
  // Comparing squares covers both directions. A speed of 450 is over 400 and drops to 450 * 0.82 =
  // 369, while the vertical speed is kept.
  if (velocity.x * velocity.x > kTopSpeed * kTopSpeed) m_body->SetVelocity(velocity.x * kOverspeedDamping, velocity.y);
}

void Controller::Walk(float direction, const std::string& animation, Vec2& velocity) {
  m_body->ApplyImpulse(Vec2(direction * kWalkImpulse, 0));
  // Read again after the impulse, since JumpOrHop and the speed limit work from this value and
  // would otherwise write back the old speed.
  velocity = m_body->GetVelocity();
  // The cooldown check keeps the walk from replacing the jump animation while the feet still touch
  // the ground.
  if (animation != "player_walk" && IsGrounded() && m_jumpCooldown == 0) PlayAnimation("player_walk", true);
  if (m_sprite) m_sprite->SetHorizontalFlip(direction < 0);
}

// Stops the player at once on any ground but only slows it in the air, where 400 becomes 400 *
// 0.92 = 368 after one update. On ground that is not static the vertical speed is left alone, so
// the player can move along with it.
void Controller::StandStill(const std::string& animation, Vec2& velocity) {
  if (m_queries && m_queries->IsOnStaticGround()) {
    velocity.x = 0;
    // During the cooldown only a downward speed is cleared. Without that exception, a jump's 750
    // would be wiped out while the player still touches static ground.
    if (velocity.y < 0 || m_jumpCooldown == 0) velocity.y = 0;
  } else if (IsGrounded()) {
    velocity.x = 0;
  } else {
    velocity.x *= kAirDamping;
  }
  m_body->SetVelocity(velocity);
  // The speed check keeps a player who is rising while still in ground contact from switching to
  // idle.
  if (animation != "player_idle" && IsGrounded() && velocity.y < 1) PlayAnimation("player_idle", true);
}

void Controller::JumpOrHop(Vec2& velocity) {
  const bool riding = IsRiding();
  // Being snapped to moving ground counts as footing even when the collision queries report none.
  const bool footing = IsGrounded() || (m_snap && m_snap->IsSnapped());
  if (m_jump.IsPressed(*g_input) && ((!riding && footing) || (riding && m_jumpOffAllowed))) {
    m_jumpCooldown = kJumpCooldownFrames;
    PlayAnimation("player_jump", false);
    if (riding) m_ride->JumpOff();
    PlayOwnSound(*this, "jump_start");
    velocity.y = kJumpSpeed;
    m_body->SetVelocity(velocity);
    m_isJumping = true;
  } else if (m_jump.IsReleased(*g_input) && m_body->GetVelocity().y > 0) {
    velocity.y *= kShortHop;
    m_body->SetVelocity(velocity);
  }
}

// Ultimate powers take precedence over the normal ones and keep gathering while input is disabled;
// the normal powers need input enabled.
void Controller::Water() {
  if (m_inputEnabled && m_godPowersOn && !m_ultimateGodPowersOn) NormalPowers();
  else if (m_ultimateGodPowersOn) UltimatePowers();
}

void Controller::NormalPowers() {
  if (!g_input) return;
  // Releasing either button primes the opening throw sound again, so the next throw begins with it
  // instead of the loop.
  if (g_input->IsMouseReleased(kLeftMouse) || g_input->IsMouseReleased(kRightMouse)) {
    m_throwPrimed = true;
    m_throwLoop.Stop();
  }
  if (m_gather.IsHeld(*g_input)) {
    if (m_fluid) m_fluid->Gather();
    // The bubbling channel stands for both gathering sounds: they start together, and only when it
    // has fallen silent.
    if (!m_bubbling.IsPlaying()) {
      m_bubbling = PlayOwnSound(*this, "water_collect_bubbling");
      m_magical = PlayOwnSound(*this, "water_collect_magical");
    }
    if (m_throw.IsHeld(*g_input)) ThrowWithSound();
  } else {
    if (m_fluid) m_fluid->ReleaseAll();
    m_bubbling.Stop();
    m_magical.Stop();
  }
}

void Controller::UltimatePowers() {
  if (!m_bubbling.IsPlaying()) {
    m_bubbling = PlayOwnSound(*this, "water_collect_bubbling");
    m_godly = PlayOwnSound(*this, "water_collect_godly");
  }
  if (m_fluid) m_fluid->UltimateGather();
  if (!g_input) return;
  if (m_inputEnabled && m_throw.IsHeld(*g_input)) {
    ThrowWithSound();
  } else if (g_input->IsMouseReleased(kLeftMouse)) {
    m_throwPrimed = true;
    m_throwLoop.Stop();
  }
}

// Called on each update while the throw is held. The first call plays the opening sound and clears
// the flag; later calls start the loop whenever it is not already playing.
void Controller::ThrowWithSound() {
  if (m_fluid) m_fluid->Throw();
  if (m_throwPrimed) {
    PlayOwnSound(*this, "water_throw_initial");
    m_throwPrimed = false;
  } else if (!m_throwLoop.IsPlaying()) {
    m_throwLoop = PlayOwnSound(*this, "water_throw_loop");
  }
}

void Controller::SetInputEnabled(bool enabled) {
  m_inputEnabled = enabled;
  if (!enabled) StopChannels();
}

void Controller::StopChannels() {
  m_throwLoop.Stop();
  m_bubbling.Stop();
  m_magical.Stop();
  m_godly.Stop();
}

// Needs a body, because Update returns before advancing the actions without one and the restart
// would never come. The death flag makes later calls do nothing.
void Controller::Kill() {
  if (m_isDead || !m_body) return;
  m_isDead = true;
  m_body->SetVelocity(0, 0);
  if (Transform* transform = m_owner->GetComponent<Transform>("Transform")) {
    m_actions.Add(new TweenAction(&transform->scale.x, transform->scale.x, -0.99f, 0.25f, nullptr, false));
    m_actions.Add(new TweenAction(&transform->scale.y, transform->scale.y, -0.99f, 0.25f, nullptr, false));
  }
  m_actions.Add(new WaitAction(0.75f, true));
  // Naming the current scene as the destination is what restarts the level.
  m_actions.Add(new Go4It(g_gameStateManager ? g_gameStateManager->GetCurrentSceneName() : "", true));
  if (Splash* splash = m_owner->GetComponent<Splash>("Splash")) splash->SetEnabled(false);
  BurstIntoWater();
}

void Controller::BurstIntoWater() {
  if (!m_particleArchetype) return;  // reported when it failed to load
  const Vec2 centre = m_body->GetPosition();
  for (int i = 0; i < kDeathBurst; ++i) {
    GameObject* drop = m_particleArchetype->Clone();
    if (!drop) return;
    drop->Initialize();
    // Scatters the drops over a square around the body: random values of 0.5 and -1 place one 25
    // to the right and 50 down in y.
    const Vec2 at = centre + Vec2(RandomRange(-1, 1), RandomRange(-1, 1)) * 50;
    if (Transform* transform = drop->GetComponent<Transform>("Transform")) transform->pos = at;
    // The previous position must match the new one, or the body would seem to have travelled here
    // from where it was created.
    if (PhysicsBody* body = drop->GetComponent<PhysicsBody>("PhysicsBody")) body->SetPreviousPosition(at);
    if (Sprite* sprite = drop->GetComponent<Sprite>("Sprite")) sprite->SetColor(kBurstColour);
  }
}

// Only the two power switches are registered as members; the jump-off rule and the key bindings
// can be changed in code alone.
void RegisterControllerMembers() {
  MetaType* meta = MetaTypeOf<Controller>();
  SetCreator<Controller>(meta, true);
  TENVIK_MEMBER(meta, Controller, m_godPowersOn);
  TENVIK_MEMBER(meta, Controller, m_ultimateGodPowersOn);
}

}  // namespace Tenvik
