/*
 * Table-driven checks of the pure arithmetic that fits a picture to a window, with no window or
 * device involved. ClassifyAspect turns a size into a ratio pair, VirtualWidthFor turns that pair
 * into a world width, and LetterboxedViewport places the picture inside the window.
 */
#include "graphics/Letterbox.h"

#include <gtest/gtest.h>

namespace Tenvik {
namespace {

struct LetterboxCase {
  unsigned int width, height;
  bool fullscreen;
  Viewport expected;
};

class Letterbox : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(Letterbox, WindowAlwaysShowsA16By9Picture) {
  const LetterboxCase& c = GetParam();
  const Viewport v = LetterboxedViewport(c.width, c.height, c.fullscreen);
  EXPECT_EQ(v.x, c.expected.x);
  EXPECT_EQ(v.y, c.expected.y);
  EXPECT_EQ(v.width, c.expected.width);
  EXPECT_EQ(v.height, c.expected.height);
}

// For 1280 x 1024 the height is 1280 * 9 / 16 = 720 and the bar above it (1024 - 720) / 2 = 152.
// The 1000 x 1000 case goes the other way: 1000 * 16 / 9 is cut to 1777, and (1000 - 1777) / 2 to
// -388, so the sides overhang. Fullscreen keeps the whole size, without bars.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Letterbox,
    ::testing::Values(LetterboxCase{1280, 1024, false, {0, 152, 1280, 720}},  // 5:4
                      LetterboxCase{1024, 768, false, {0, 96, 1024, 576}},    // 4:3
                      LetterboxCase{1440, 900, false, {0, 45, 1440, 810}},    // 16:10
                      LetterboxCase{1366, 768, false, {0, 0, 1366, 768}},     // 16:9
                      LetterboxCase{1920, 1080, false, {0, 0, 1920, 1080}},
                      // an unclassified shape is widened from its height
                      LetterboxCase{1000, 1000, false, {-388, 0, 1777, 1000}},
                      LetterboxCase{1280, 1024, true, {0, 0, 1280, 1024}}));

// 1366 / 768 is 1.7786 against 1.7778 for 16:9, just inside the tolerance. An x of 0 marks a shape
// that matched nothing, and a size of 0 x 0 ends there too.
TEST(AspectClass, KnownRatiosWithinAThousandth) {
  EXPECT_FLOAT_EQ(ClassifyAspect(1024, 768).x, 4);
  EXPECT_FLOAT_EQ(ClassifyAspect(1280, 1024).x, 5);
  EXPECT_FLOAT_EQ(ClassifyAspect(1366, 768).x, 16);
  EXPECT_FLOAT_EQ(ClassifyAspect(1366, 768).y, 9);
  EXPECT_FLOAT_EQ(ClassifyAspect(1680, 1050).y, 10);
  EXPECT_FLOAT_EQ(ClassifyAspect(1000, 1000).x, 0);
  EXPECT_FLOAT_EQ(ClassifyAspect(0, 0).x, 0);
}

struct VirtualWidthCase {
  unsigned int desktopWidth, desktopHeight;
  float virtualWidth;
};

class VirtualWidth : public ::testing::TestWithParam<VirtualWidthCase> {};

TEST_P(VirtualWidth, ShowsTheDesktopsShapeUnstretched) {
  const VirtualWidthCase& c = GetParam();
  EXPECT_FLOAT_EQ(VirtualWidthFor(ClassifyAspect(static_cast<float>(c.desktopWidth),
                                                 static_cast<float>(c.desktopHeight))),
                  c.virtualWidth);
}

// The virtual height is 768, so 5:4 gives 768 * 5 / 4 = 960 and 16:10 gives 1228.8, cut to 1228.
// For 16:9 the value is 1366, not the 1365 that cutting 1365.33 would give, and unmatched shapes
// share it.
INSTANTIATE_TEST_SUITE_P(Desktops, VirtualWidth,
                         ::testing::Values(VirtualWidthCase{1024, 768, 1024},   // 4:3
                                           VirtualWidthCase{1280, 1024, 960},   // 5:4
                                           VirtualWidthCase{1920, 1080, 1366},  // 16:9
                                           VirtualWidthCase{1680, 1050, 1228},  // 16:10
                                           VirtualWidthCase{2560, 1080, 1366},  // none of them
                                           VirtualWidthCase{1000, 1000, 1366}));

}  // namespace
}  // namespace Tenvik
