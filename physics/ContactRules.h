#pragma once

namespace Tenvik {

class PhysicsBody;

// What the game's contact rules make of two bodies whose boxes overlap.
enum class ContactOutcome {
  Nothing,    // no event, no contact
  Detection,  // a detection event, then the exact test
  GameAction  // the rules acted (dirt washed away, the player killed); no event
};

// The contact rules: water passes through the player and other water, thrown water washes dirt
// away, fluid crabs eat dirt and kill the player. Rules may destroy objects, which leave the
// world at once.
ContactOutcome ApplyContactRules(PhysicsBody& a, PhysicsBody& b);

namespace CollisionLayer {
constexpr int kPlayer = 1;
constexpr int kNoEvents = 2;  // as the second body, its owner hears nothing
constexpr int kRideable = 6;
}  // namespace CollisionLayer

}  // namespace Tenvik
