/*
 * Small stateless helpers for angles, clamping, interpolation and random values; only RandomRange
 * draws on outside state, through Rand().
 */
#include "engine/MathFunctions.h"

#include <algorithm>

#include "engine/FatalError.h"
#include "engine/Random.h"

namespace Tenvik {

float DegreesToRadians(float degrees) { return degrees * kPi / 180.0f; }
float RadiansToDegrees(float radians) { return radians * 180.0f / kPi; }

int Clamp(int value, int low, int high) {
  if (value < low) return low;
  if (high < value) return high;
  return value;
}

float Clamp(float value, float low, float high) {
  if (low > value) return low;
  // A NaN value fails both comparisons and comes out as high.
  return std::min(high, value);
}

float LerpTo(float a, float b, float t) { return t > 1 ? b : a + t * (b - a); }

float RandomRange(float low, float high) {
  // For 2 to 6 the quotient is 8191.75, so a draw of 16384 gives just over 4. Equal bounds make it
  // infinite, which adds 0 to low.
  float quotient = static_cast<float>(kRandMax) / (high - low);
  return low + static_cast<float>(Rand()) / quotient;
}

bool InOpenInterval(float value, float low, float high) { return low < value && value < high; }
bool InClosedInterval(float value, float low, float high) {
  return low <= value && value <= high;
}

float LineValueAt(float x0, float y0, float x1, float y1, float x) {
  if (x1 == x0) {
    FatalErrorIf(true, "lerping a vertical line");
    return y0;
  }
  // x is not limited to the segment: (0, 10) to (4, 18) has slope 2, so x = 6 gives 22.
  double slope = (static_cast<double>(y1) - y0) / (static_cast<double>(x1) - x0);
  return static_cast<float>(y0 + slope * (static_cast<double>(x) - x0));
}

}  // namespace Tenvik
