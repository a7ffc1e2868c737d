#pragma once
#include <functional>
#include <string>

namespace Tenvik {

class GameObject;
class PhysicsBody;

// Type names of the components the physics world looks up, its own and the game's, kept
// together so that the game and the world agree on them. Strings made once: lookups happen
// for every particle every step.
namespace ComponentName {
inline const std::string kFluidParticleSettings = "FluidParticleSettings";
inline const std::string kCollisionQueries = "CollisionQueries";
inline const std::string kBuoyancy = "Buoyancy";
inline const std::string kPhysicsBody = "PhysicsBody";
inline const std::string kTransform = "Transform";
inline const std::string kFluidCrab = "FluidCrab";
inline const std::string kWaterTileLogic = "WaterTileLogic";
inline const std::string kController = "Controller";
inline const std::string kRideAnimal = "RideAnimal";
inline const std::string kSound = "Sound";
inline const std::string kSnapToDynamicGround = "SnapToDynamicGround";
}  // namespace ComponentName

// The one object the world treats apart by name. A string made once: comparing it with an
// object's name checks the lengths first, which settles almost every comparison.
namespace ObjectName {
inline const std::string kPlayer = "player";
}  // namespace ObjectName

// What the physics world asks of game components it cannot see (they live above it). The game
// fills these in at start-up; an empty hook means the component has nothing to say: not
// riding, no ridden body, no sound, the player alive and never killed.
struct PhysicsGameHooks {
  // The player's RideAnimal: whether it rides, and the body it rides (or null).
  std::function<bool(GameObject& player)> isRiding;
  std::function<PhysicsBody*(GameObject& player)> riddenBody;
  // A dirt tile's WaterTileLogic plays its dirt-destroyed sound.
  std::function<void(GameObject& tile)> playDirtDestroyed;
  // The player's Controller.
  std::function<bool(GameObject& player)> isPlayerDead;
  std::function<void(GameObject& player)> killPlayer;
  // The object's Sound component plays a sound-bank name.
  std::function<void(GameObject& object, const std::string& sound)> playSound;
};

// The one table, filled by the game and read by the world.
PhysicsGameHooks& GetPhysicsGameHooks();

}  // namespace Tenvik
