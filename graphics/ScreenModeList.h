#pragma once
#include <vector>

#include "graphics/GraphicsContext.h"

namespace Tenvik {

// A full screen mode as the display reports it.
struct ScreenMode {
  unsigned int width = 0;
  unsigned int height = 0;
  unsigned int refreshNumerator = 0;
  unsigned int refreshDenominator = 1;
  bool stretched = false;         // the mode is reached by stretching a smaller picture
  unsigned int pixelFormat = 0;   // the display's own format code, passed back when switching
};

// The usable modes among those reported in ascending order. A mode under 800 wide and at the
// same time under 600 high is dropped (800 x 480 stays, 640 x 480 goes). Of each run of
// consecutive modes with the same size only the last is kept; it is stretched when that last
// mode was.
std::vector<ScreenMode> UsableScreenModes(const std::vector<ScreenMode>& reported);

// The size of this shape that UsableScreenModes keeps: the size itself when it is kept, else the
// smallest enlargement of it that is (320 x 180 gives 800 x 450).
void EnlargeToUsableSize(unsigned int& width, unsigned int& height);

// The public records of a list of usable modes.
std::vector<DisplayMode> DisplayModesOf(const std::vector<ScreenMode>& modes);

// The mode to start in: the first exact match of the requested size, else the last (largest)
// mode. 0 for an empty list.
unsigned int ChooseDisplayMode(const std::vector<DisplayMode>& modes, unsigned int width,
                               unsigned int height);

}  // namespace Tenvik
