#include "graphics/Camera.h"

#include "engine/Engine.h"
#include "engine/MathFunctions.h"

namespace Tenvik {

namespace {

constexpr float kMaxRollDegrees = 1.0f;

float EngineTime() { return g_engine ? g_engine->GetTime() : 0.0f; }
bool EnginePaused() { return g_engine && g_engine->IsPaused(); }

}  // namespace

Camera::Camera() { MatrixIdentity(&m_view); }

void Camera::Update(float /*dt*/) {
  Vec2 shake;
  m_roll = 0;
  if (!EnginePaused() && m_shaking) {
    if (EngineTime() < m_shakeStart + m_shakeDuration) {
      const float reach = m_shakeMagnitude * m_zoom;
      shake.x = RandomRange(-reach, reach);
      shake.y = RandomRange(-reach, reach);
      if (m_rollShake) m_roll = RandomRange(-kMaxRollDegrees, kMaxRollDegrees);
    } else {
      StopShake();
    }
  }
  // Scale and roll about the shaken centre, then move the camera position to the origin:
  // a world point p lands at rotate(zoom * (p - centre)) + shake.
  MatrixTransform2D(&m_view, m_position + shake, m_zoom, m_zoom, m_roll, -m_position.x,
                    -m_position.y);
}

void Camera::MoveTo(const Vec2& position) {
  m_position = position;
  KeepInsideLimits();
}

void Camera::SetLimits(float left, float top, float right, float bottom) {
  m_limits = AABB(Vec2(left, bottom), Vec2(right, top));
}

void Camera::SetLimitsFromTileMap(const Vec2& mapSize) { m_limits = AABB(Vec2(0, 0), mapSize); }

void Camera::Shake(float duration, float magnitude, bool roll) {
  m_shakeDuration = duration;
  m_shakeMagnitude = magnitude;
  m_rollShake = roll;
  m_shaking = true;
  m_shakeStart = EngineTime();
}

void Camera::StopShake() {
  m_shaking = false;
  m_shakeStart = 0;
  m_shakeDuration = 0;
  m_shakeMagnitude = 0;
  m_roll = 0;
}

void Camera::SetVirtualSize(float width, float height) {
  m_virtualWidth = width;
  m_virtualHeight = height;
}

void Camera::KeepInsideLimits() {
  if (m_limits.minimum.x == 0 && m_limits.minimum.y == 0 && m_limits.maximum.x == 0 &&
      m_limits.maximum.y == 0)
    return;
  const float halfWidth = m_virtualWidth / 2 / m_zoom;
  const float halfHeight = m_virtualHeight / 2 / m_zoom;
  // Right before left and top before bottom, so that the left and bottom edges win when the
  // limits are narrower than the view.
  if (m_position.x > m_limits.maximum.x - halfWidth) m_position.x = m_limits.maximum.x - halfWidth;
  if (m_position.x < m_limits.minimum.x + halfWidth) m_position.x = m_limits.minimum.x + halfWidth;
  if (m_position.y > m_limits.maximum.y - halfHeight)
    m_position.y = m_limits.maximum.y - halfHeight;
  if (m_position.y < m_limits.minimum.y + halfHeight)
    m_position.y = m_limits.minimum.y + halfHeight;
}

}  // namespace Tenvik
