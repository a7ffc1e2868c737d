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

}  // namespace Tenvik
