/*
 * Computes eased values from elapsed time along linear, exponential and damped sine curves,
 * without clamping t.
 */
#include "flow/Easing.h"

#include <cmath>

namespace Tenvik {

namespace {
constexpr float kTwoPi = 6.28318f;
}

float EaseLinear(float t, float b, float c, float d) { return c * t / d + b; }

float EaseExponentialInOut(float t, float b, float c, float d) {
  float e = t / (d * 0.5f);
  // At t = 0 this gives b + c / 2048, not exactly b.
  if (e < 1) return b + (c * 0.5f) * std::pow(2.0f, 10 * (e - 1));
  return b + (c * 0.5f) * (2 - std::pow(2.0f, -10 * (e - 1)));
}

float EaseElasticOut(float t, float b, float c, float d) {
  float a = 1, p = 2;
  if (t == 0) return b;
  float u = t / d;
  if (u == 1) return b + c;
  if (p == 0) p = 0.3f * d;
  float s;
  // A change beyond the amplitude replaces it, because asin needs c / a within -1..1.
  if (a == 0 || a < std::fabs(c)) {
    a = c;
    s = p / 4;
  } else {
    s = p / kTwoPi * std::asin(c / a);
  }
  return a * std::pow(2.0f, -10 * u) * std::sin((u * d - s) * kTwoPi / p) + c + b;
}

}  // namespace Tenvik
