/*
 * Turns a candidate pair into one contact or an empty manifold. NarrowPhase filters the pair and
 * picks one of three tests, which return empty as soon as a gap shows and otherwise build the
 * result through Contact. The polygon tests project both shapes onto a series of axes and keep the
 * axis of least overlap as the way to part them. No state is kept between calls, but a polygon
 * that has moved must be updated first, since its world lists are what is read.
 */
#include "physics/NarrowPhase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "physics/PhysicsBody.h"

namespace Tenvik {

namespace {

struct Interval {
  float min;
  float max;
};

// An axis of exactly zero (from a degenerate edge) is replaced by a fixed diagonal.
Vec2 UsableAxis(const Vec2& axis) {
  // On a zero axis every projection is 0, so two polygons would seem to overlap by 0 there, and
  // that would beat every real overlap.
  return IsZero(axis) ? Normalized(Vec2(0.001f, 0.001f)) : axis;
}

// The list must not be empty, as its first vertex is read at once; both callers check this.
Interval Project(const std::vector<Vec2>& vertices, const Vec2& axis) {
  Interval interval{Dot(vertices[0], axis), Dot(vertices[0], axis)};
  for (const Vec2& v : vertices) {
    const float d = Dot(v, axis);
    interval.min = std::min(interval.min, d);
    interval.max = std::max(interval.max, d);
  }
  return interval;
}

Manifold Contact(PhysicsBody& a, PhysicsBody& b, const Vec2& normal, float penetration) {
  Manifold m;
  m.bodyA = &a;
  m.bodyB = &b;
  m.normal = normal;
  m.penetration = penetration;
  m.restitution = std::min(a.GetRestitution(), b.GetRestitution());
  m.hasContact = true;
  return m;
}

Manifold CircleCircle(PhysicsBody& a, PhysicsBody& b) {
  const Vec2 d = b.GetPosition() - a.GetPosition();
  const float r = a.GetRadius() + b.GetRadius();
  if (LengthSquared(d) > r * r) return Manifold();
  return Contact(a, b, Normalized(d), r - Length(d));
}

Manifold PolygonPolygon(PhysicsBody& a, PhysicsBody& b) {
  const std::vector<Vec2>& va = a.GetWorldVertices();
  const std::vector<Vec2>& vb = b.GetWorldVertices();
  if (va.empty() || vb.empty()) return Manifold();
  bool haveBest = false;
  float bestSeparation = 0;
  Vec2 bestAxis;
  for (const std::vector<Vec2>* normals : {&a.GetWorldNormals(), &b.GetWorldNormals()}) {
    for (const Vec2& normal : *normals) {
      const Vec2 axis = UsableAxis(normal);
      const Interval ia = Project(va, axis), ib = Project(vb, axis);
      // Negative while the intervals overlap: [0, 10] and [8, 20] give max(8 - 10, 0 - 20) = -2, a
      // depth of 2.
      const float s = std::max(ib.min - ia.max, ia.min - ib.max);
      if (s > 0) return Manifold();
      // The largest separation is the least overlap. On a tie the earlier axis stays, so a's
      // normals win over b's.
      if (!haveBest || s > bestSeparation) {
        haveBest = true;
        bestSeparation = s;
        bestAxis = axis;
      }
    }
  }
  if (!haveBest) return Manifold();
  Vec2 normal = Normalized(bestAxis);
  if (Dot(normal, b.GetPosition() - a.GetPosition()) < 0) normal = -normal;
  return Contact(a, b, normal, std::fabs(bestSeparation));
}

// The axis, turned the way the contact normal would be, points out of one of the marked faces.
bool PushesThroughInnerFace(const std::vector<Vec2>& normals, unsigned int inner, const Vec2& axis,
                            const Vec2& towardsPolygon) {
  constexpr float kSameDirection = 0.999f;
  Vec2 out = Normalized(axis);
  if (Dot(out, towardsPolygon) >= 0) out = -out;  // the circle is pushed against the normal
  // All marked faces are compared, not just the one that supplied the axis: opposite faces of a
  // box share a line, so the bottom's axis, once turned, can point out of a marked top.
  for (size_t j = 0; j < normals.size(); ++j)
    if (((inner >> j) & 1u) && Dot(out, Normalized(normals[j])) > kSameDirection) return true;
  return false;
}

Manifold PolygonCircle(PhysicsBody& polygon, PhysicsBody& circle) {
  const std::vector<Vec2>& vertices = polygon.GetWorldVertices();
  if (vertices.empty()) return Manifold();
  const Vec2 centre = circle.GetPosition();
  const float r = circle.GetRadius();

  // The extra axis runs from the highest-numbered vertex not exactly at the centre.
  size_t from = 0;
  for (size_t i = vertices.size(); i-- > 0;) {
    if (vertices[i].x != centre.x || vertices[i].y != centre.y) {
      from = i;
      break;
    }
  }
  const Vec2 extraAxis = Normalized(centre - vertices[from]);

  // Water pressed deep into a floor of tiles is never pushed out through a face two tiles
  // share: it would sink through the seam. Such a face still separates.
  const unsigned int inner =
      circle.GetShape() == Particle && polygon.IsStatic() ? polygon.GetInnerFaces() : 0u;
  const Vec2 towardsPolygon = polygon.GetPosition() - centre;
  float bestAbs = std::numeric_limits<float>::infinity();
  Vec2 bestAxis;
  const std::vector<Vec2>& normals = polygon.GetWorldNormals();
  for (size_t k = 0; k <= normals.size(); ++k) {
    const bool face = k < normals.size();
    const Vec2 axis = UsableAxis(face ? normals[k] : extraAxis);
    const Interval ip = Project(vertices, axis);
    const float c = Dot(centre, axis);
    const float s = std::max((c - r) - ip.max, ip.min - (c + r));
    if (s > 0) return Manifold();
    if (std::fabs(s) < bestAbs) {
      // Skipped only after the gap test above. The extra axis is exempt, so a candidate is left
      // even when every face is shared.
      if (face && inner && PushesThroughInnerFace(normals, inner, axis, towardsPolygon)) continue;
      bestAbs = std::fabs(s);
      bestAxis = axis;
    }
  }
  Vec2 normal = Normalized(bestAxis);
  if (Dot(normal, polygon.GetPosition() - centre) < 0) normal = -normal;
  // The circle becomes bodyA whatever its place in the pair, so the manifold's order can differ
  // from the pair's.
  return Contact(circle, polygon, normal, bestAbs);
}

// It is enough that one of the two lists the other's layer.
bool LayersMeet(const PhysicsBody& a, const PhysicsBody& b) {
  return a.CollidesWith(b.GetCollisionLayer()) || b.CollidesWith(a.GetCollisionLayer());
}

}  // namespace

Manifold NarrowPhase(const BodyPair& pair) {
  PhysicsBody& a = *pair.bodyA;
  PhysicsBody& b = *pair.bodyB;
  if (!LayersMeet(a, b)) return Manifold();
  const int sa = a.GetShape(), sb = b.GetShape();
  // The range check relies on Polygon lying between Circle and Particle in the enum.
  const bool knownA = sa >= Circle && sa <= Particle, knownB = sb >= Circle && sb <= Particle;
  if (!knownA || !knownB) return Manifold();
  const bool circleA = a.IsCircular(), circleB = b.IsCircular();
  if (circleA && circleB) return CircleCircle(a, b);
  if (!circleA && !circleB) return PolygonPolygon(a, b);
  return circleA ? PolygonCircle(b, a) : PolygonCircle(a, b);
}

}  // namespace Tenvik
