/*
 * Registers a software game controller with SDL and records the rumble it receives. SDL holds a
 * pointer to this object for the callback, so the destructor detaches the device before it
 * releases the subsystem.
 */
#include "platform/VirtualGamepad.h"

#include <SDL.h>

namespace Tenvik::Platform {

VirtualGamepad::VirtualGamepad() {
  SDL_SetMainReady();
  m_subsystemStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // Leaves m_deviceIndex at -1, so IsAttached reports false and the destructor has nothing to
  // undo.
  if (!m_subsystemStarted) return;
  SDL_VirtualJoystickDesc description;
  SDL_zero(description);
  description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  description.naxes = SDL_CONTROLLER_AXIS_MAX;
  description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  description.name = "Virtual pad";
  description.userdata = this;
  description.Rumble = &VirtualGamepad::OnRumble;
  m_deviceIndex = SDL_JoystickAttachVirtualEx(&description);
}

VirtualGamepad::~VirtualGamepad() {
  if (m_deviceIndex >= 0) SDL_JoystickDetachVirtual(m_deviceIndex);
  if (m_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int VirtualGamepad::OnRumble(void* self, std::uint16_t low, std::uint16_t high) {
  auto* pad = static_cast<VirtualGamepad*>(self);
  pad->m_low = low;
  pad->m_high = high;
  ++pad->m_rumbleCount;
  // Zero tells SDL that the rumble was accepted.
  return 0;
}

}  // namespace Tenvik::Platform
