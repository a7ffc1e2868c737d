#pragma once
#include "engine/AABB.h"
#include "engine/Matrix4.h"
#include "engine/Vec2.h"

namespace Tenvik {

// The one 2-D camera: the world point at the screen centre, a zoom, optional world limits that
// keep the view inside the level, and a timed shake. Screen units have their origin at the
// screen centre and y up.
class Camera {
 public:
  Camera();
  virtual ~Camera() = default;

  // Rebuilds the view matrix, with a fresh shake offset while a shake runs. dt is not used:
  // the shake is timed with the engine clock.
  virtual void Update(float dt);

  void MoveTo(const Vec2& position);
  void MoveTo(float x, float y) { MoveTo(Vec2(x, y)); }
  // Limits are checked again only at the next MoveTo.
  void SetZoom(float zoom) { m_zoom = zoom; }
  // (0, 0, 0, 0) removes the limits.
  void SetLimits(float left, float top, float right, float bottom);
  // Limits from the origin to the map's extent in world units; the scene that holds the map
  // passes its size.
  void SetLimitsFromTileMap(const Vec2& mapSize);
  void Shake(float duration, float magnitude, bool roll);
  void StopShake();

  // Size of the visible world at zoom 1, used by the limits; the graphics system keeps it.
  void SetVirtualSize(float width, float height);

  float GetX() const { return m_position.x; }
  float GetY() const { return m_position.y; }
  const Vec2& GetPosition() const { return m_position; }
  float GetZoom() const { return m_zoom; }
  float GetRoll() const { return m_roll; }
  const AABB& GetLimits() const { return m_limits; }
  bool IsShaking() const { return m_shaking; }
  const Matrix4& GetView() const { return m_view; }

 private:
  void KeepInsideLimits();

  Vec2 m_position;
  float m_zoom = 1.0f;
  float m_roll = 0;
  Matrix4 m_view;
  AABB m_limits;
  bool m_shaking = false;
  bool m_rollShake = false;
  float m_shakeStart = 0;
  float m_shakeDuration = 0;
  float m_shakeMagnitude = 0;
  float m_virtualWidth = 1366.0f;
  float m_virtualHeight = 768.0f;
};

}  // namespace Tenvik
