#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/AABB.h"
#include "engine/Color.h"
#include "engine/Matrix4.h"
#include "engine/Vec2.h"
#include "graphics/AnimationList.h"
#include "graphics/AnimationSet.h"
#include "graphics/BlendMode.h"
#include "graphics/SpriteList.h"
#include "objects/Component.h"

namespace Tenvik {

class Transform;

// How a sprite maps the quad's texture coordinates onto its frame: u' = scaleU u + offsetU.
struct TexCoordMapping {
  float scaleU = 1;
  float offsetU = 0;
  float scaleV = 1;
  float offsetV = 0;
};

// Makes a game object visible: a textured quad placed by the owner's transform, drawn into a
// named render target with named shaders, optionally cut from a sprite sheet and animated.
// Sprites never draw themselves: they register with the graphics system, which batches them.
class Sprite : public Component {
 public:
  // Where the mouse is, in screen units or in world units; false when no one tracks it. The
  // input system, which lies above graphics, installs it for as long as it lives.
  using MouseLocator = bool (*)(bool screenSpace, Vec2* position);
  static void SetMouseLocator(MouseLocator locator);

  Sprite();
  Sprite(const Sprite& other);
  // Assignment keeps the sprite's own place in the sprite list.
  Sprite& operator=(const Sprite&) = default;
  ~Sprite() override;

  Component* Clone() override;
  // Registers with the graphics system and loads the animations; false without a transform.
  bool Initialize() override;
  void Update(float dt) override;
  void Destroy() override;

  // Starts the named set from its first frame (or a random frame and time); a set that was
  // never loaded leaves the sprite as it is, with one warning naming it.
  void PlayAnimation(const std::string& name, bool loop, bool randomStart);
  // Loads Animations directory + name + ".ani" under the key name.
  void LoadAnimationSet(const std::string& name);
  bool HasAnimationSet(const std::string& name) const;

  // These move the sprite to the batch of its new key.
  void ChangeVertexShader(const std::string& name);
  void ChangePixelShader(const std::string& name);
  void ChangeRenderTarget(const std::string& name);
  void ChangeTexture(const std::string& name);
  void ChangeBlendMode(BlendMode::Type mode);
  const std::string& GetVertexShader() const { return m_vertexShader; }
  const std::string& GetPixelShader() const { return m_pixelShader; }
  const std::string& GetRenderTarget() const { return m_renderTarget; }
  const std::string& GetTexture() const { return m_texture; }
  BlendMode::Type GetBlendMode() const { return m_blendMode; }

  // Frames of the current set; 0 when no set plays.
  int GetFrameCount() const;
  // The quad's texture coordinate mapped onto the current frame and the flips.
  Vec2 ComputeTexCoord(float u, float v) const;
  TexCoordMapping GetTexCoordMapping() const;
  // Whether a point lies in the unscaled, unrotated frame box centred on the transform position
  // (edges included).
  bool ContainsPoint(const Vec2& point) const;
  // ContainsPoint for the mouse: screen units for "hud" sprites, world units otherwise.
  bool ContainsMouse() const;
  // Drawn in screen space, ignoring the camera.
  bool IsScreenSpace() const;

  void SetTransform(Transform* transform) { m_transform = transform; }
  Transform* GetTransform() const { return m_transform; }
  void SetColor(const Color& color) { m_color = color; }
  const Color& GetColor() const { return m_color; }
  void SetAlpha(float alpha) { m_color.a = alpha; }
  void SetVisible(bool visible) { m_visible = visible; }
  bool IsVisible() const { return m_visible; }
  void SetHorizontalFlip(bool flip) { m_horizontalFlip = flip; }
  bool GetHorizontalFlip() const { return m_horizontalFlip; }
  void SetVerticalFlip(bool flip) { m_verticalFlip = flip; }
  void SetFrameSize(const Vec2& size) { m_frameSize = size; }
  const Vec2& GetFrameSize() const { return m_frameSize; }
  void SetTextureSize(const Vec2& size) { m_textureSize = size; }
  const Vec2& GetTextureSize() const { return m_textureSize; }
  // The sprite list keeps its order until the next sprite registers.
  void SetZLayer(int zLayer);
  int GetZLayer() const { return m_zLayer; }
  void SetCurrentFrame(int frame) { m_currentFrame = frame; }
  int GetCurrentFrame() const { return m_currentFrame; }
  const std::string& GetCurrentAnimation() const { return m_currentAnimation; }
  bool IsPlaying() const { return m_playing; }
  bool IsFinished() const { return m_finished; }
  bool IsLooping() const { return m_loop; }
  const Matrix4& GetWorld() const { return m_world; }
  const AABB& GetBounds() const { return m_bounds; }
  const Vec2& GetFrameOffset() const { return m_frameOffset; }
  int GetColumns() const { return m_columns; }
  int GetRows() const { return m_rows; }
  void SetBatchIndex(int index) { m_batchIndex = index; }
  int GetBatchIndex() const { return m_batchIndex; }

  // Reflected members (object files name them without the "m_"). Those whose change must
  // update the sprite's batch or its place in the sprite list are private, behind their setters.
  std::string m_model = "quad";  // kept and copied; every sprite is drawn as "quad"
  bool m_cull = true;
  Vec2 m_frameSize;
  bool m_horizontalFlip = false;
  bool m_verticalFlip = false;
  bool m_visible = true;
  AnimationList m_animationList;

 private:
  friend class SpriteList;
  friend void RegisterSpriteMembers();

  // The batch key, the colour and the list order (reflected).
  std::string m_vertexShader = "basic";
  std::string m_pixelShader = "texture";
  std::string m_renderTarget = "default";
  std::string m_texture = "default";
  BlendMode::Type m_blendMode = BlendMode::Alpha;
  Color m_color;
  int m_zLayer = 0;

  void ComputeSheetLayout();
  void BuildDefaultAnimation();
  void StoreAnimationSet(const std::string& key, AnimationSet&& set);
  const AnimationSet* CurrentSet() const;
  void AdvanceFrames(const AnimationSet& set, float dt);
  void UpdateFrameOffset(const AnimationSet& set);
  void ReportMissingSet(const std::string& name);

  static MouseLocator s_mouseLocator;
  int m_batchIndex = -1;
  Transform* m_transform = nullptr;
  Matrix4 m_world;
  Vec2 m_textureSize;
  AABB m_bounds;
  int m_columns = 1;
  int m_rows = 1;
  Vec2 m_frameOffset;
  int m_currentFrame = 0;
  std::string m_currentAnimation;
  bool m_playing = false;
  std::map<std::string, AnimationSet> m_animationSets;
  bool m_loop = true;
  bool m_finished = true;  // nothing advances until PlayAnimation
  float m_frameTimer = 0;
  std::vector<std::string> m_reportedMissingSets;  // each named once
  SpriteListLinks m_listLinks;
};

void RegisterSpriteMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::Sprite)
