/*
 * Makes the game's own components known to the reflection system, one registration call for each.
 * A component left out would have no creator or reflected members set up from here, so each new
 * one needs its include and its call.
 */
#include "game/GameTypes.h"

#include "game/CameraController.h"
#include "game/CameraLookAhead.h"
#include "game/Controller.h"
#include "game/Cursor.h"
#include "game/DynamicCameraBounds.h"
#include "game/FluidControl.h"
#include "game/GameSplashLogic.h"
#include "game/HealthStat.h"
#include "game/MainMenuLogic.h"
#include "game/PlayerDeath.h"
#include "game/RideAnimal.h"
#include "game/Shark.h"
#include "game/SnapToDynamicGround.h"
#include "game/Splash.h"
#include "game/StrathelSplashLogic.h"

namespace Tenvik {

void RegisterGameTypes() {
  static bool registered = false;
  if (registered) return;
  // Set first, so a repeated or nested call returns without registering anything twice.
  registered = true;
  RegisterCameraControllerMembers();
  RegisterCameraLookAheadMembers();
  RegisterControllerMembers();
  RegisterCursorMembers();
  RegisterDynamicCameraBoundsMembers();
  RegisterFluidControlMembers();
  RegisterGameSplashLogicMembers();
  RegisterHealthStatMembers();
  RegisterMainMenuLogicMembers();
  RegisterPlayerDeathMembers();
  RegisterRideAnimalMembers();
  RegisterSharkMembers();
  RegisterSnapToDynamicGroundMembers();
  RegisterSplashMembers();
  RegisterStrathelSplashLogicMembers();
}

}  // namespace Tenvik
