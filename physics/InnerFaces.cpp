/*
 * Finds the faces two polygons have in common and marks them in one bit mask per body.
 * MayShareFaces is the cheap test of whether a pair qualifies; FindSharedFaces does not repeat it
 * and compares each face of one with each of the other.
 */
#include "physics/InnerFaces.h"

#include <cmath>
#include <vector>

#include "physics/PhysicsBody.h"

namespace Tenvik {

namespace {

constexpr float kSameVertex = 0.01f;

bool Same(const Vec2& a, const Vec2& b) {
  return std::fabs(a.x - b.x) <= kSameVertex && std::fabs(a.y - b.y) <= kSameVertex;
}

struct Face {
  Vec2 from, to;
};

Face FaceOf(const std::vector<Vec2>& vertices, size_t i) {
  // The last face closes the polygon: with 4 vertices, face 3 runs from vertex 3 to vertex 0.
  return {vertices[i], vertices[(i + 1) % vertices.size()]};
}

}  // namespace

bool MayShareFaces(const PhysicsBody& a, const PhysicsBody& b) {
  return &a != &b && a.IsStatic() && b.IsStatic() && a.GetShape() == Polygon &&
         b.GetShape() == Polygon && a.IsSolid() && b.IsSolid() &&
         a.GetCollisionLayer() == b.GetCollisionLayer();
}

SharedFaces FindSharedFaces(const PhysicsBody& a, const PhysicsBody& b) {
  SharedFaces shared;
  const std::vector<Vec2>& va = a.GetWorldVertices();
  const std::vector<Vec2>& vb = b.GetWorldVertices();
  for (size_t i = 0; i < va.size(); ++i) {
    const Face fa = FaceOf(va, i);
    if (Same(fa.from, fa.to)) continue;  // a point is no face
    for (size_t j = 0; j < vb.size(); ++j) {
      const Face fb = FaceOf(vb, j);
      // A shared face runs in opposite directions: a unit square's right face goes from (1, 0) to
      // (1, 1), its neighbour's left face from (1, 1) to (1, 0). Faces that coincide only in part
      // do not match.
      if (Same(fa.from, fb.to) && Same(fa.to, fb.from)) {
        shared.ofA |= 1u << i;
        shared.ofB |= 1u << j;
      }
    }
  }
  return shared;
}

}  // namespace Tenvik
