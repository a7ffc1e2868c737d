#include "graphics/SpriteBatch.h"

#include "graphics/Sprite.h"

namespace Tenvik {

SpriteBatch::SpriteBatch(const std::string& vertexShader, const std::string& pixelShader,
                         const std::string& renderTarget, const std::string& texture,
                         unsigned int blendMode)
    : m_vertexShader(vertexShader),
      m_pixelShader(pixelShader),
      m_renderTarget(renderTarget),
      m_texture(texture),
      m_blendMode(blendMode),
      m_vertices(std::make_unique<SpriteVertex[]>(kCapacity)) {}

bool SpriteBatch::Matches(const Sprite& sprite) const {
  return m_vertexShader == sprite.GetVertexShader() && m_pixelShader == sprite.GetPixelShader() &&
         m_renderTarget == sprite.GetRenderTarget() && m_texture == sprite.GetTexture() &&
         m_blendMode == sprite.GetBlendMode();
}

bool SpriteBatch::AppendSprite(const Sprite& sprite, const ModelVertices& quad,
                               const Matrix4& toClip) {
  // The world matrix gives (x, y); the vertex then goes on as (x, y, 0, 1) through toClip.
  // Both steps folded into one: clip = p0 c[0] + p1 c[1] + p2 c[2] + p3 c[3] + toClip row 3.
  const Matrix4& world = sprite.GetWorld();
  float c[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) c[i][j] = world(i, 0) * toClip(0, j) + world(i, 1) * toClip(1, j);
  const float* offset = toClip.m[3];
  const TexCoordMapping mapping = sprite.GetTexCoordMapping();
  const Color& color = sprite.GetColor();
  const bool cull = sprite.m_cull;
  // Taking a culled sprite back restores this count; vertices past the limit were never added,
  // so subtracting could underflow.
  const unsigned int countBefore = m_count;
  SpriteVertex out;
  out.color[0] = color.r;
  out.color[1] = color.g;
  out.color[2] = color.b;
  out.color[3] = color.a;
  for (const SpriteVertex& in : quad) {
    const float* p = in.position;
    for (int j = 0; j < 4; ++j)
      out.position[j] = p[0] * c[0][j] + p[1] * c[1][j] + p[2] * c[2][j] + p[3] * c[3][j] + offset[j];
    const float clipX = out.position[0], clipY = out.position[1];
    if (cull && (clipX < -kCullLimit || clipX > kCullLimit || clipY < -kCullLimit ||
                 clipY > kCullLimit)) {
      m_count = countBefore;
      return false;
    }
    for (int i = 0; i < 4; ++i) out.normal[i] = in.normal[i];
    out.texCoord[0] = mapping.scaleU * in.texCoord[0] + mapping.offsetU;
    out.texCoord[1] = mapping.scaleV * in.texCoord[1] + mapping.offsetV;
    Append(out);
  }
  return true;
}

}  // namespace Tenvik
