#include "platform/GamepadRumble.h"

#include <SDL.h>

namespace Tenvik::Platform {

namespace {
// SDL ends a rumble after its duration; this is the longest it accepts.
constexpr Uint32 kLongestRumbleMs = 0xFFFF;

SDL_GameController* AsPad(void* pad) { return static_cast<SDL_GameController*>(pad); }
}  // namespace

GamepadRumble::GamepadRumble() {
  SDL_SetMainReady();
  m_subsystemStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

GamepadRumble::~GamepadRumble() {
  if (m_pad) SDL_GameControllerClose(AsPad(m_pad));
  if (m_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GamepadRumble::OpenFirstPad() {
  if (m_pad && SDL_GameControllerGetAttached(AsPad(m_pad))) return true;
  if (m_pad) {
    SDL_GameControllerClose(AsPad(m_pad));
    m_pad = nullptr;
  }
  if (!m_subsystemStarted) return false;
  // The device list is refreshed by the event pump; make sure it is current.
  SDL_JoystickUpdate();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    m_pad = SDL_GameControllerOpen(i);
    if (m_pad) return true;
  }
  return false;
}

bool GamepadRumble::HasPad() { return OpenFirstPad(); }

bool GamepadRumble::Send(std::uint16_t low, std::uint16_t high) {
  if (!OpenFirstPad()) return false;
  return SDL_GameControllerRumble(AsPad(m_pad), low, high, kLongestRumbleMs) == 0;
}

}  // namespace Tenvik::Platform
