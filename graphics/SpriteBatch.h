#pragma once
#include <memory>
#include <string>

#include "engine/Assert.h"
#include "engine/Matrix4.h"
#include "graphics/GraphicsContext.h"
#include "graphics/SpriteVertex.h"

namespace Tenvik {

class Sprite;

// Sprites drawn with one draw call: those sharing vertex shader, pixel shader, render target,
// texture and blend mode. The vertex block has exactly the size of the sprite vertex buffer and
// is allocated once, when the batch is created.
class SpriteBatch {
 public:
  static constexpr unsigned int kCapacity = 8192;
  // A batch holds at most kCapacity - 1 vertices; further vertices in a frame are dropped.
  static constexpr unsigned int kMaxVertices = kCapacity - 1;
  // Culled sprites are those with a vertex beyond this in normalised device coordinates.
  static constexpr float kCullLimit = 1.5f;

  SpriteBatch(const std::string& vertexShader, const std::string& pixelShader,
              const std::string& renderTarget, const std::string& texture,
              unsigned int blendMode);
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  bool Matches(const Sprite& sprite) const;

  // Appends the sprite's vertices: the quad through its world matrix, then toClip (the camera,
  // unless the sprite is in screen space, and the projection), its colour and frame. A culled
  // sprite with a vertex beyond the limit is taken back whole. False when it was culled.
  bool AppendSprite(const Sprite& sprite, const ModelVertices& quad, const Matrix4& toClip);

  // Drops the vertex silently when the batch is full.
  void Append(const SpriteVertex& vertex) {
    if (m_count + 1 < kCapacity) m_vertices[m_count++] = vertex;
  }
  unsigned int Count() const { return m_count; }
  // Takes back everything appended after a count read earlier with Count().
  void RestoreCount(unsigned int count) {
    TENVIK_ASSERT(count <= m_count, "a count read earlier is never above the current one");
    if (count <= m_count) m_count = count;
  }
  void Clear() { m_count = 0; }
  const SpriteVertex* Vertices() const { return m_vertices.get(); }

  const std::string& VertexShader() const { return m_vertexShader; }
  const std::string& PixelShader() const { return m_pixelShader; }
  const std::string& RenderTarget() const { return m_renderTarget; }
  const std::string& Texture() const { return m_texture; }
  unsigned int BlendMode() const { return m_blendMode; }

  // Handles of the key's names, resolved by the graphics system and refreshed whenever its
  // name tables change.
  struct Resources {
    ResourceHandle vertexShader;
    ResourceHandle pixelShader;
    ResourceHandle renderTarget;
    ResourceHandle texture;
    unsigned int targetWidth = 0;
    unsigned int targetHeight = 0;
    unsigned long long generation = 0;
    bool resolved = false;
  };
  Resources& Resolved() { return m_resources; }

 private:
  std::string m_vertexShader;
  std::string m_pixelShader;
  std::string m_renderTarget;
  std::string m_texture;
  unsigned int m_blendMode;
  std::unique_ptr<SpriteVertex[]> m_vertices;
  unsigned int m_count = 0;
  Resources m_resources;
};

}  // namespace Tenvik
