/*
 * Sorts a screen's shape into an aspect class, and from the class derives a virtual width or a
 * 16:9 viewport. LetterboxedViewport compares the ratio of the class and not of the window, so
 * 1366 x 768, at 1.7786, counts as exact 16:9 and gets no bars.
 */
#include "graphics/Letterbox.h"

#include <cmath>

namespace Tenvik {

namespace {

constexpr float kTolerance = 0.001f;
constexpr float kWidescreen = 16.0f / 9.0f;

bool Near(float ratio, float target) {
  return ratio >= target - kTolerance && ratio <= target + kTolerance;
}

}  // namespace

Vec2 ClassifyAspect(float width, float height) {
  const float ratio = width / height;
  if (Near(ratio, 4.0f / 3.0f)) return {4, 3};
  if (Near(ratio, 1.25f)) return {5, 4};
  if (Near(ratio, kWidescreen)) return {16, 9};
  if (Near(ratio, 1.6f)) return {16, 10};
  return {0, 0};
}

float VirtualWidthFor(const Vec2& aspect) {
  if (aspect.x == 4 && aspect.y == 3) return 1024;
  if (aspect.x == 5 && aspect.y == 4) return 960;
  if (aspect.x == 16 && aspect.y == 10) return 1228;
  return 1366;
}

Viewport LetterboxedViewport(unsigned int width, unsigned int height, bool fullscreen) {
  if (fullscreen) return {0, 0, width, height};
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const Vec2 aspect = ClassifyAspect(w, h);
  // An unclassified shape gives a ratio that is not a number and takes the last branch.
  const float ratio = aspect.x / aspect.y;
  float shownWidth = w, shownHeight = h;
  if (ratio != kWidescreen) {
    // An 800 x 600 window is class (4, 3): the height shown is 800 / (16/9) = 450, which leaves
    // bars of 75 pixels above and below.
    if (ratio < kWidescreen) shownHeight = w / kWidescreen;
    else shownWidth = h * kWidescreen;
  }
  return {static_cast<int>((w - shownWidth) / 2), static_cast<int>((h - shownHeight) / 2),
          static_cast<unsigned int>(shownWidth), static_cast<unsigned int>(shownHeight)};
}

}  // namespace Tenvik
