/*
 * Polls the global input for the skip keys and mouse buttons, the latter numbered upwards from
 * Input::kMouseCodeBase.
 */
#include "game/SplashSkip.h"

#include "input/Input.h"

namespace Tenvik {

namespace {
constexpr int kEscape = 1;
constexpr int kEnter = 28;
constexpr int kSpace = 57;
constexpr int kLeftMouse = Input::kMouseCodeBase;
constexpr int kRightMouse = Input::kMouseCodeBase + 1;
}  // namespace

bool IsSplashSkipRequested() {
  // Without an input system nothing counts as a request.
  if (!g_input) return false;
  return g_input->IsMouseTriggered(kLeftMouse) || g_input->IsMouseTriggered(kRightMouse) ||
         g_input->IsKeyDown(kEnter) || g_input->IsKeyDown(kEscape) || g_input->IsKeyDown(kSpace);
}

}  // namespace Tenvik
