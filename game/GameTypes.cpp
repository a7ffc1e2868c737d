#include "game/GameTypes.h"

#include "game/CameraController.h"
#include "game/Cursor.h"
#include "game/GameSplashLogic.h"
#include "game/HealthStat.h"
#include "game/PlayerDeath.h"
#include "game/StrathelSplashLogic.h"

namespace Tenvik {

void RegisterGameTypes() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterStrathelSplashLogicMembers();
  RegisterGameSplashLogicMembers();
  RegisterCameraControllerMembers();
  RegisterCursorMembers();
  RegisterHealthStatMembers();
  RegisterPlayerDeathMembers();
}

}  // namespace Tenvik
