#pragma once
#include "engine/Vec2.h"

namespace Tenvik {

// A viewport in target pixels, origin at the top-left.
struct Viewport {
  int x = 0;
  int y = 0;
  unsigned int width = 0;
  unsigned int height = 0;
};

// The aspect class of a width and height: (4, 3), (5, 4), (16, 9), (16, 10), or (0, 0) when the
// ratio is none of them (within 0.001).
Vec2 ClassifyAspect(float width, float height);

// The virtual screen is 768 units high and as wide as a desktop of this aspect class shows
// them unstretched; other shapes take the 16:9 width.
constexpr float kVirtualHeight = 768;
float VirtualWidthFor(const Vec2& aspect);

// The part of a width x height window that shows the picture: all of it in full screen; in a
// window always a centred 16:9 box, with bars above and below narrower shapes.
Viewport LetterboxedViewport(unsigned int width, unsigned int height, bool fullscreen);

}  // namespace Tenvik
