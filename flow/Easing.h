#pragma once

namespace Tenvik {

// f(t, b, c, d): elapsed time t, start value b, change c, duration d.
using EasingFunction = float (*)(float t, float b, float c, float d);

float EaseLinear(float t, float b, float c, float d);
// No special case at t = 0 or t = d.
float EaseExponentialInOut(float t, float b, float c, float d);
// Amplitude 1, period 2.
float EaseElasticOut(float t, float b, float c, float d);

}  // namespace Tenvik
