#pragma once

namespace Tenvik {

constexpr float kPi = 3.1415927f;

float DegreesToRadians(float degrees);
float RadiansToDegrees(float radians);
int Clamp(int value, int low, int high);
// Tests the lower bound first, then takes the smaller of high and value.
float Clamp(float value, float low, float high);
// b once t passes 1; no lower clamp.
float LerpTo(float a, float b, float t);
// low + r / (32767 / (high - low)) with r from Rand(); low == high gives low.
float RandomRange(float low, float high);
bool InOpenInterval(float value, float low, float high);
bool InClosedInterval(float value, float low, float high);
// y at x on the line through (x0, y0) and (x1, y1); a vertical line is a fatal error and gives y0.
float LineValueAt(float x0, float y0, float x1, float y1, float x);

}  // namespace Tenvik
