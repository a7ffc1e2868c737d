#pragma once

namespace Tenvik {

class PhysicsBody;

// Faces that two static polygons share: the same two end points, in opposite order, within a
// small tolerance. Water pressed deep into a floor built of separate tiles must not be pushed
// out through such a face (it would leave through the seam between the tiles).
struct SharedFaces {
  unsigned int ofA = 0;  // bit i: face i of the first body
  unsigned int ofB = 0;
};

// Both bodies are solid static polygons on the same collision layer.
bool MayShareFaces(const PhysicsBody& a, const PhysicsBody& b);
// Compares the world vertices of the two bodies' last update.
SharedFaces FindSharedFaces(const PhysicsBody& a, const PhysicsBody& b);

}  // namespace Tenvik
