/*
 * Turns window events into per-frame keyboard and mouse state. The event handlers write only the
 * live fields; Update moves the last sample into the previous one and copies the live state over,
 * and the queries compare those two samples. Update therefore has to run once per frame, before
 * the code that asks. Cursor positions go from client pixels through the inverse viewport and
 * projection to screen units, then through the camera to world units. The constructor publishes
 * the object as g_input and the destructor withdraws it.
 */
#include "input/Input.h"

#include <algorithm>
#include <cstring>

#include "engine/FatalError.h"
#include "engine/MetaType.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "platform/SystemCursor.h"
#include "platform/Window.h"

TENVIK_DEFINE_META(Tenvik::Input, "Tenvik::Input")

namespace Tenvik {

Input* g_input = nullptr;

namespace {
constexpr std::uint8_t kDown = 0x80;
constexpr int kWheelStep = 120;
// Compared with the length of the raw stick vector, not with each axis.
constexpr float kStickDeadZone = 8689.0f;

bool IsDown(std::uint8_t state) { return (state & kDown) != 0; }

// The letterboxed viewport and the projection of the virtual screen the frame is drawn with.
bool CurrentViewportAndProjection(Matrix4& viewport, Matrix4& projection) {
  if (!g_graphics) return false;
  viewport = g_graphics->GetViewportMatrix();
  projection = g_graphics->GetProjectionMatrix();
  return true;
}

void CurrentCamera(float& zoom, Vec2& position) {
  zoom = g_graphics ? g_graphics->m_camera.GetZoom() : 1.0f;
  position = g_graphics ? g_graphics->m_camera.GetPosition() : Vec2();
}

// Handed to Sprite as a callback; when there is no Input it returns false and leaves position
// untouched.
bool LocateMouse(bool screenSpace, Vec2* position) {
  if (!g_input) return false;
  *position = screenSpace ? g_input->GetCursorScreenSpace() : g_input->GetCursorWorld();
  return true;
}
}  // namespace

Input::Input() {
  FatalErrorIf(g_input != nullptr, "Input system already initialized!");
  g_input = this;
  Sprite::SetMouseLocator(&LocateMouse);
  ListenToWindow();
}

// Stops both motors and detaches from the window, so neither the rumble nor the listener
// registration outlives the object.
Input::~Input() {
  SetVibration(0, 2, 0);
  if (Platform::g_window) Platform::g_window->RemoveListener(this);
  if (g_input == this) {
    g_input = nullptr;
    Sprite::SetMouseLocator(nullptr);
  }
}

// The systems are made before the window, so the window is looked for again here.
bool Input::Initialize() {
  ListenToWindow();
  m_hideCursorInWindow = true;
  m_rumble.HasPad();
  return true;
}

// Called from both the constructor and Initialize; m_listening keeps the second call from
// registering twice. The size is read here because OnResized only brings later changes.
void Input::ListenToWindow() {
  if (!Platform::g_window || m_listening) return;
  m_clientWidth = Platform::g_window->GetWidth();
  m_clientHeight = Platform::g_window->GetHeight();
  Platform::g_window->AddListener(this);
  m_listening = true;
}

void Input::Update(float /*dt*/) {
  if (m_suspended) {
    HoldLastSample();
    return;
  }
  // The old sample must be saved before the live keys overwrite it, or no key would ever read as
  // triggered or released.
  std::memcpy(m_previousKeys, m_keys, sizeof(m_keys));
  std::memcpy(m_keys, m_liveKeys, sizeof(m_keys));
  m_previousMouseState = m_mouseState;
  m_mouseState = m_liveMouse;
  // Movement is counted from one sample to the next.
  m_liveMouse.x = m_liveMouse.y = m_liveMouse.wheel = 0;
  m_cursor = m_liveCursor;
  UpdateSystemCursor();
}

// Away from the window the keys and buttons of the last sample stay down, but what went down or
// up in that sample must not go down or up again every frame, nor the mouse keep moving.
void Input::HoldLastSample() {
  std::memcpy(m_previousKeys, m_keys, sizeof(m_keys));
  m_previousMouseState = m_mouseState;
  m_mouseState.x = m_mouseState.y = m_mouseState.wheel = 0;
}

bool Input::IsKeyDown(int key) const { return IsValidKey(key) && IsDown(m_keys[key]); }

bool Input::IsKeyTriggered(int key) const {
  return IsValidKey(key) && IsDown(m_keys[key]) && !IsDown(m_previousKeys[key]);
}

bool Input::IsKeyReleased(int key) const {
  return IsValidKey(key) && !IsDown(m_keys[key]) && IsDown(m_previousKeys[key]);
}

// 239 gives button 1 and 246 gives 8, which is out of range and becomes -1. A negative code leaves
// a negative remainder or 0, so the lower bound is checked too.
int Input::MouseButtonOf(int code) {
  int button = code % kMouseCodeBase;
  return button >= 0 && button < kMouseButtonCount ? button : -1;
}

bool Input::IsMouseDown(int code) const {
  int button = MouseButtonOf(code);
  return button >= 0 && IsDown(m_mouseState.buttons[button]);
}

bool Input::IsMouseTriggered(int code) const {
  int button = MouseButtonOf(code);
  return button >= 0 && IsDown(m_mouseState.buttons[button]) &&
         !IsDown(m_previousMouseState.buttons[button]);
}

bool Input::IsMouseReleased(int code) const {
  int button = MouseButtonOf(code);
  return button >= 0 && !IsDown(m_mouseState.buttons[button]) &&
         IsDown(m_previousMouseState.buttons[button]);
}

bool Input::IsPadButtonDown(int mask, int /*pad*/) const { return (m_padState.buttons & mask) != 0; }

// With several bits in mask, any one of them counts as down, but the trigger needs all of them to
// have been up in the previous sample.
bool Input::IsPadButtonTriggered(int mask, int /*pad*/) const {
  return (m_padState.buttons & mask) != 0 && (m_previousPadState.buttons & mask) == 0;
}

bool Input::IsPadButtonReleased(int mask, int /*pad*/) const {
  return (m_padState.buttons & mask) == 0 && (m_previousPadState.buttons & mask) != 0;
}

bool Input::IsPadConnected(int pad) const {
  return pad >= 0 && pad < kPadCount && m_padConnected[pad] != 0;
}

std::uint8_t Input::GetPadTrigger(int code, int /*pad*/) const {
  if (code == kLeftTrigger) return m_padState.leftTrigger;
  if (code == kRightTrigger) return m_padState.rightTrigger;
  return 0;
}

// Beyond the dead zone the value is reduced to a direction of length 1: (6000, 8000) has length
// 10000 and gives (0.6, 0.8), active. Within it, (3000, 4000) comes back raw and inactive.
PadStick Input::GetPadStick(int stick, int /*pad*/) const {
  PadStick result;
  if (stick == 0) result.value = Vec2(m_padState.leftStickX, m_padState.leftStickY);
  else if (stick == 1) result.value = Vec2(m_padState.rightStickX, m_padState.rightStickY);
  else return result;
  if (Length(result.value) > kStickDeadZone) {
    result.value = Normalized(result.value);
    result.active = true;
  }
  return result;
}

// Each call sets both motors: strength 70000 with motor 0 sends 65535 to the left and 0 to the
// right.
void Input::SetVibration(int strength, int motor, int pad) {
  if (pad != 0) return;
  const auto speed = static_cast<std::uint16_t>(std::clamp(strength, 0, 0xFFFF));
  const std::uint16_t left = motor == 1 ? 0 : speed;
  const std::uint16_t right = motor == 0 ? 0 : speed;
  m_rumble.Send(left, right);
}

void Input::StopVibration() { SetVibration(0, 2, 0); }

// Undoes the drawing transforms in reverse order, viewport first and then projection. If either
// matrix has no inverse, a default Vec2 is returned.
Vec2 Input::ClientToScreenSpace(const CursorPoint& cursor, const Matrix4& viewport,
                                const Matrix4& projection) {
  Matrix4 inverseViewport;
  Matrix4 inverseProjection;
  if (!MatrixInverse(&inverseViewport, viewport) || !MatrixInverse(&inverseProjection, projection))
    return Vec2();
  Vec2 clip = TransformPoint(Vec2(static_cast<float>(cursor.x), static_cast<float>(cursor.y)),
                             inverseViewport);
  return TransformPoint(clip, inverseProjection);
}

// At zoom 2 with the camera at (100, 50), screen point (40, -20) becomes (120, 40). zoom must not
// be 0.
Vec2 Input::ScreenSpaceToWorld(const Vec2& screen, float zoom, const Vec2& cameraPosition) {
  return screen / zoom + cameraPosition;
}

Vec2 Input::GetCursorScreenSpace() const {
  Matrix4 viewport;
  Matrix4 projection;
  if (!CurrentViewportAndProjection(viewport, projection)) return Vec2();
  return ClientToScreenSpace(m_cursor, viewport, projection);
}

Vec2 Input::GetCursorWorld() const {
  float zoom = 1;
  Vec2 position;
  CurrentCamera(zoom, position);
  return ScreenSpaceToWorld(GetCursorScreenSpace(), zoom, position);
}

// The far edges are exclusive: a width of 1280 accepts x from 0 to 1279. Until a window's size is
// known, both dimensions are 0 and no point is inside.
bool Input::IsCursorInsideClientArea() const {
  return m_cursor.x >= 0 && m_cursor.y >= 0 && static_cast<unsigned int>(m_cursor.x) < m_clientWidth &&
         static_cast<unsigned int>(m_cursor.y) < m_clientHeight;
}

// Calls the platform only when the wanted state changes. m_systemCursorShown starts at -1, which
// matches neither state, so the first call goes through.
void Input::UpdateSystemCursor() {
  const int shown = m_hideCursorInWindow && IsCursorInsideClientArea() ? 0 : 1;
  if (shown == m_systemCursorShown) return;
  Platform::SetSystemCursorShown(shown != 0);
  m_systemCursorShown = shown;
}

void Input::OnResized(unsigned int clientWidth, unsigned int clientHeight) {
  m_clientWidth = clientWidth;
  m_clientHeight = clientHeight;
}

void Input::OnKey(int key, bool down) {
  if (IsValidKey(key)) m_liveKeys[key] = down ? kDown : 0;
}

void Input::OnMouseButton(int button, bool down) {
  if (button >= 0 && button < kMouseButtonCount) m_liveMouse.buttons[button] = down ? kDown : 0;
}

// The position is replaced, while movement adds up until Update takes it: moves of 3 and 5 in one
// frame are sampled as 8.
void Input::OnMouseMoved(int x, int y, int dx, int dy) {
  m_liveCursor = {x, y};
  m_liveMouse.x += dx;
  m_liveMouse.y += dy;
}

void Input::OnMouseWheel(int steps) { m_liveMouse.wheel += steps * kWheelStep; }

}  // namespace Tenvik
