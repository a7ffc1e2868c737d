#pragma once
#include "physics/BodyPair.h"
#include "physics/Manifold.h"

namespace Tenvik {

// The exact test of a candidate pair: the layer filter, then circle-circle, the separating
// axes of two polygons, or polygon-circle (the circle then comes first). Polygons use the world
// vertices of their last update, circles their current positions. A shape that is none of the
// three touches nothing.
Manifold NarrowPhase(const BodyPair& pair);

}  // namespace Tenvik
