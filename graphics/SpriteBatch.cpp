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
  return m_vertexShader == sprite.m_vertexShader && m_pixelShader == sprite.m_pixelShader &&
         m_renderTarget == sprite.m_renderTarget && m_texture == sprite.m_texture &&
         m_blendMode == sprite.m_blendMode;
}

bool SpriteBatch::AppendSprite(const Sprite& sprite, const ModelVertices& quad,
                               const Matrix4& toClip) {
  const Matrix4& world = sprite.GetWorld();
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
    const float x = p[0] * world(0, 0) + p[1] * world(1, 0) + p[2] * world(2, 0) + p[3] * world(3, 0);
    const float y = p[0] * world(0, 1) + p[1] * world(1, 1) + p[2] * world(2, 1) + p[3] * world(3, 1);
    // The world point (x, y, 0, 1) through toClip.
    const float clipX = x * toClip(0, 0) + y * toClip(1, 0) + toClip(3, 0);
    const float clipY = x * toClip(0, 1) + y * toClip(1, 1) + toClip(3, 1);
    if (cull && (clipX < -kCullLimit || clipX > kCullLimit || clipY < -kCullLimit ||
                 clipY > kCullLimit)) {
      m_count = countBefore;
      return false;
    }
    out.position[0] = clipX;
    out.position[1] = clipY;
    out.position[2] = x * toClip(0, 2) + y * toClip(1, 2) + toClip(3, 2);
    out.position[3] = x * toClip(0, 3) + y * toClip(1, 3) + toClip(3, 3);
    for (int i = 0; i < 4; ++i) out.normal[i] = in.normal[i];
    out.texCoord[0] = mapping.scaleU * in.texCoord[0] + mapping.offsetU;
    out.texCoord[1] = mapping.scaleV * in.texCoord[1] + mapping.offsetV;
    Append(out);
  }
  return true;
}

}  // namespace Tenvik
