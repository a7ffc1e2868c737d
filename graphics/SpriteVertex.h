#pragma once
#include <array>
#include <cstddef>
#include <vector>

namespace Tenvik {

// The one vertex layout of the graphics system (56 bytes), used by models, sprite batches and
// the full-screen passes. Vertex shaders declare the same four inputs in this order.
struct SpriteVertex {
  float position[4];  // x, y, z, w
  float normal[4];
  float color[4];     // r, g, b, a
  float texCoord[2];  // u, v; v = 0 is the top row of a texture
};
static_assert(sizeof(SpriteVertex) == 56, "SpriteVertex must stay 56 bytes");

// A model: three vertices per triangle, in file order.
using ModelVertices = std::vector<SpriteVertex>;

constexpr std::size_t kQuadVertexCount = 6;

// The first six vertices of a model for a six-vertex buffer; a shorter model leaves the rest
// zero, so the 336-byte quad never reads past the model.
inline std::array<SpriteVertex, kQuadVertexCount> QuadVerticesOf(const ModelVertices& model) {
  std::array<SpriteVertex, kQuadVertexCount> quad{};
  for (std::size_t i = 0; i < quad.size() && i < model.size(); ++i) quad[i] = model[i];
  return quad;
}

}  // namespace Tenvik
