#pragma once
#include "engine/Vec2.h"
#include "objects/Component.h"

namespace Tenvik {

class Camera;
class CameraLookAhead;

// Steers the graphics system's camera, a component of the scene: follows a position (the
// player's) plus an offset, gliding over when the target or the offset changes, can pin either
// axis on a locked coordinate and eases the zoom towards a target.
class CameraController : public Component {
 public:
  static constexpr float kSmoothing = 0.02f;

  CameraController() : Component("CameraController") {}
  CameraController(const CameraController& other) : Component(other) {}
  CameraController& operator=(const CameraController&) = default;

  Component* Clone() override;
  // Takes the graphics system's camera (when there is one).
  bool Initialize() override;
  void Update(float dt) override;

  // Follows this position (null: the controller's own); the offset is cleared.
  void SetTarget(Vec2* target);
  void SetOffset(float x, float y);
  // A non-zero coordinate pins that axis there.
  void SetLockedPosition(float x, float y);
  // (0, 0) returns to the player's look-ahead offset.
  void SetLockedOffset(float x, float y);
  bool HasLockedOffset() const;
  void SetTargetZoom(float zoom) { m_targetZoom = zoom; }

  void SetCamera(Camera* camera) { m_camera = camera; }
  Camera* GetCamera() const { return m_camera; }
  const Vec2& GetOffset() const { return m_offset; }
  const Vec2& GetLag() const { return m_lag; }
  const Vec2& GetLockedPosition() const { return m_lockedPosition; }
  float GetTargetZoom() const { return m_targetZoom; }
  bool NeedsPlayer() const { return m_needsPlayer; }

 private:
  void FindPlayer();
  Vec2 FollowedPosition() const;
  // Keeps the view where it is when what it follows changes: the difference becomes lag.
  void RebaseLag();
  Vec2 PlayerLookAhead() const;

  Camera* m_camera = nullptr;
  CameraLookAhead* m_lookAhead = nullptr;
  Vec2* m_target = nullptr;
  Vec2 m_ownPosition;
  Vec2 m_offset;
  Vec2 m_lag;
  float m_targetZoom = 1.0f;
  Vec2 m_lockedPosition;
  Vec2 m_lockedOffset;
  bool m_needsPlayer = true;
};

void RegisterCameraControllerMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::CameraController)
