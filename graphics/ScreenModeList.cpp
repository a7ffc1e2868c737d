/*
 * Turns the display's raw mode list into the one offered for full screen, and fits or looks up
 * sizes against it. All functions work on their arguments alone.
 */
#include "graphics/ScreenModeList.h"

namespace Tenvik {

namespace {

constexpr unsigned int kSmallestWidth = 800;
constexpr unsigned int kSmallestHeight = 600;

bool TooSmall(unsigned int width, unsigned int height) {
  return width < kSmallestWidth && height < kSmallestHeight;
}

bool TooSmall(const ScreenMode& mode) { return TooSmall(mode.width, mode.height); }

bool SameSize(const ScreenMode& a, const ScreenMode& b) {
  return a.width == b.width && a.height == b.height;
}

}  // namespace

std::vector<ScreenMode> UsableScreenModes(const std::vector<ScreenMode>& reported) {
  std::vector<ScreenMode> usable;
  std::size_t i = 0;
  while (i < reported.size()) {
    if (TooSmall(reported[i])) {
      ++i;
      continue;
    }
    // Only neighbours are merged: a size that returns after a different one is kept again.
    std::size_t last = i;
    while (last + 1 < reported.size() && SameSize(reported[last + 1], reported[i])) ++last;
    usable.push_back(reported[last]);
    i = last + 1;
  }
  return usable;
}

void EnlargeToUsableSize(unsigned int& width, unsigned int& height) {
  // The zero check protects the divisions below.
  if (width == 0 || height == 0 || !TooSmall(width, height)) return;
  // Whichever side reaches its limit first; the other follows the shape, rounded up.
  if (kSmallestWidth * height <= kSmallestHeight * width) {
    // Uses the old width, so it is replaced afterwards. 300 x 200 gives (160000 + 299) / 300 =
    // 534, hence 800 x 534.
    height = (kSmallestWidth * height + width - 1) / width;
    width = kSmallestWidth;
  } else {
    width = (kSmallestHeight * width + height - 1) / height;
    height = kSmallestHeight;
  }
}

// Order and count are kept, so an index from ChooseDisplayMode also fits the source list.
std::vector<DisplayMode> DisplayModesOf(const std::vector<ScreenMode>& modes) {
  std::vector<DisplayMode> records;
  records.reserve(modes.size());
  for (const ScreenMode& mode : modes)
    records.push_back({mode.width, mode.height, mode.refreshNumerator, mode.refreshDenominator});
  return records;
}

unsigned int ChooseDisplayMode(const std::vector<DisplayMode>& modes, unsigned int width,
                               unsigned int height) {
  for (std::size_t i = 0; i < modes.size(); ++i)
    if (modes[i].width == width && modes[i].height == height) return static_cast<unsigned int>(i);
  // For an empty list the 0 is no valid index; callers must check first.
  return modes.empty() ? 0 : static_cast<unsigned int>(modes.size() - 1);
}

}  // namespace Tenvik
