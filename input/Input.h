#pragma once
#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/Matrix4.h"
#include "engine/MetaType.h"
#include "engine/System.h"
#include "engine/Vec2.h"
#include "platform/GamepadRumble.h"
#include "platform/WindowListener.h"

namespace Tenvik {

// One mouse sample: movement since the previous sample, then eight button bytes (0x80 = down).
struct MouseState {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t wheel = 0;  // 120 per wheel step
  std::uint8_t buttons[8] = {};
};

// One game-pad sample. Pads are never read, so these stay empty.
struct PadState {
  std::uint32_t packetNumber = 0;
  std::uint16_t buttons = 0;
  std::uint8_t leftTrigger = 0;
  std::uint8_t rightTrigger = 0;
  std::int16_t leftStickX = 0;
  std::int16_t leftStickY = 0;
  std::int16_t rightStickX = 0;
  std::int16_t rightStickY = 0;
};

static_assert(sizeof(MouseState) == 20 && sizeof(PadState) == 16, "the records keep their sizes");

struct PadStick {
  Vec2 value;
  bool active = false;
};

// Client-area pixels, origin top left, y down.
struct CursorPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// Samples the keyboard and the mouse once a frame, so that a key or button can be asked whether
// it is held, was pressed this frame or was released this frame. Key codes are the engine's
// (0..237); mouse buttons are 238 + button (238 left, 239 right, 240 middle).
//
// The window's events keep a live state; Update copies it, so a press and release between two
// samples is never seen and a held key is pressed exactly once. While the window has no focus
// nothing is sampled: keys held when it was lost still read as held, and none reads as pressed
// or released until sampling resumes.
class Input : public System, public Platform::WindowListener, public VibrationControl {
 public:
  static constexpr int kKeyCount = 256;
  static constexpr int kMouseCodeBase = 238;
  static constexpr int kMouseButtonCount = 8;
  static constexpr int kPadCount = 4;
  static constexpr int kLeftTrigger = 0x400;
  static constexpr int kRightTrigger = 0x800;

  Input();
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Starts listening to the window if it came after the system, and hides the desktop's
  // pointer over the game window from now on.
  bool Initialize() override;
  void Update(float dt) override;
  std::string GetName() override { return "Input"; }

  // Codes outside 0..255 answer false.
  bool IsKeyDown(int key) const;
  bool IsKeyTriggered(int key) const;
  bool IsKeyReleased(int key) const;
  // The button is code mod 238; buttons outside 0..7 answer false.
  bool IsMouseDown(int code) const;
  bool IsMouseTriggered(int code) const;
  bool IsMouseReleased(int code) const;

  bool IsPadButtonDown(int mask, int pad) const;
  bool IsPadButtonTriggered(int mask, int pad) const;
  bool IsPadButtonReleased(int mask, int pad) const;
  bool IsPadConnected(int pad) const;
  std::uint8_t GetPadTrigger(int code, int pad) const;
  PadStick GetPadStick(int stick, int pad) const;

  // Motor 0 is the left motor, 1 the right one, any other value both; the motor not named is
  // stopped. Only pad 0 exists. strength is clamped to 0..65535.
  void SetVibration(int strength, int motor, int pad);
  void StopVibration() override;

  CursorPoint GetCursor() const { return m_cursor; }
  // The cursor in screen units: origin at the screen centre, y up.
  Vec2 GetCursorScreenSpace() const;
  // The cursor in world units, through the camera.
  Vec2 GetCursorWorld() const;

  // The conversions themselves, for any viewport, projection and camera.
  static Vec2 ClientToScreenSpace(const CursorPoint& cursor, const Matrix4& viewport,
                                  const Matrix4& projection);
  static Vec2 ScreenSpaceToWorld(const Vec2& screen, float zoom, const Vec2& cameraPosition);

  void SetHideCursorInWindow(bool hide) { m_hideCursorInWindow = hide; }
  void SetSuspended(bool suspended) { m_suspended = suspended; }
  bool IsSuspended() const { return m_suspended; }

  const MouseState& GetMouseState() const { return m_mouseState; }

  // Window events.
  void OnFocusGained() override { SetSuspended(false); }
  void OnFocusLost() override { SetSuspended(true); }
  void OnResized(unsigned int clientWidth, unsigned int clientHeight) override;
  void OnKey(int key, bool down) override;
  void OnMouseButton(int button, bool down) override;
  void OnMouseMoved(int x, int y, int dx, int dy) override;
  void OnMouseWheel(int steps) override;

 private:
  void HoldLastSample();
  static bool IsValidKey(int key) { return key >= 0 && key < kKeyCount; }
  static int MouseButtonOf(int code);
  void ListenToWindow();
  bool IsCursorInsideClientArea() const;
  void UpdateSystemCursor();

  bool m_suspended = false;
  std::uint8_t m_keys[kKeyCount] = {};
  std::uint8_t m_previousKeys[kKeyCount] = {};
  MouseState m_mouseState;
  MouseState m_previousMouseState;
  CursorPoint m_cursor;
  bool m_hideCursorInWindow = false;
  PadState m_padState;
  PadState m_previousPadState;
  std::uint8_t m_padConnected[kPadCount] = {};

  // What the window's events say now; copied by Update.
  std::uint8_t m_liveKeys[kKeyCount] = {};
  MouseState m_liveMouse;
  CursorPoint m_liveCursor;
  unsigned int m_clientWidth = 0;
  unsigned int m_clientHeight = 0;
  int m_systemCursorShown = -1;  // as last set: -1 not yet, 0 hidden, 1 shown
  bool m_listening = false;

  Platform::GamepadRumble m_rumble;
};

extern Input* g_input;

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::Input)
