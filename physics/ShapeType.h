#pragma once

namespace Tenvik {

// A body's collision shape, as numbered in object files. Circles and particles are both
// circles; only the world treats particles apart (own list, own gravity, the fluid solver).
enum ShapeType { Circle = 0, Polygon = 1, Particle = 2 };

}  // namespace Tenvik
