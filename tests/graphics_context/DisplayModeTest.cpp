/*
 * Checks how a screen's raw mode list becomes the list a context offers, and which entry is
 * current at the start. The first half calls the list functions directly: UsableScreenModes
 * filters and merges, DisplayModesOf converts, ChooseDisplayMode picks an index, and
 * EnlargeToUsableSize raises a size until the filter would keep it. The ContextModes tests then
 * send such lists through Initialize, using OverrideScreenModes in place of the real screen. That
 * override is static and outlives a context, so TearDown lifts it again.
 */
#include <gtest/gtest.h>

#include "graphics/ScreenModeList.h"
#include "tests/graphics_context/ContextFixture.h"

namespace Tenvik::Testing {
namespace {

// The rate is a fraction with a denominator of 1, so refresh is in whole hertz.
ScreenMode Mode(unsigned int width, unsigned int height, unsigned int refresh = 60,
                bool stretched = false) {
  return {width, height, refresh, 1, stretched, 0};
}

std::vector<std::pair<unsigned int, unsigned int>> Sizes(const std::vector<ScreenMode>& modes) {
  std::vector<std::pair<unsigned int, unsigned int>> sizes;
  for (const ScreenMode& mode : modes) sizes.emplace_back(mode.width, mode.height);
  return sizes;
}

TEST(ScreenModes, SmallModesAreDroppedOnlyWhenBothNarrowAndLow) {
  const auto usable = UsableScreenModes(
      {Mode(640, 480), Mode(720, 576), Mode(800, 480), Mode(799, 600), Mode(1024, 768)});
  // 640 x 480 and 720 x 576 are below both 800 and 600 and go. 800 x 480 stays for its width and
  // 799 x 600 for its height.
  EXPECT_EQ(Sizes(usable), (std::vector<std::pair<unsigned int, unsigned int>>{
                               {800, 480}, {799, 600}, {1024, 768}}));
}

TEST(ScreenModes, EachSizeKeepsTheLastOfItsRun) {
  // Position decides, not quality: the first run ends in a stretched 75 Hz mode and keeps it, the
  // second in an unstretched 60 Hz mode and keeps that.
  const auto usable = UsableScreenModes({Mode(1024, 768, 60), Mode(1024, 768, 75, true),
                                         Mode(1280, 720, 50, true), Mode(1280, 720, 60, false)});
  ASSERT_EQ(usable.size(), 2u);
  EXPECT_EQ(usable[0].refreshNumerator, 75u);
  EXPECT_TRUE(usable[0].stretched);
  EXPECT_EQ(usable[1].refreshNumerator, 60u);
  EXPECT_FALSE(usable[1].stretched);
  const auto records = DisplayModesOf(usable);
  EXPECT_EQ(records[1].width, 1280u);
  EXPECT_EQ(records[1].refreshNumerator, 60u);
  EXPECT_EQ(records[1].refreshDenominator, 1u);
}

TEST(ScreenModes, OnlyConsecutiveModesOfOneSizeCollapse) {
  // The two 800 x 600 entries are not neighbours, so both stay. A list has to be grouped by size
  // for duplicates to disappear.
  const auto usable = UsableScreenModes({Mode(800, 600), Mode(1024, 768), Mode(800, 600)});
  EXPECT_EQ(usable.size(), 3u);
}

TEST(ScreenModes, NothingUsableGivesAnEmptyList) {
  EXPECT_TRUE(UsableScreenModes({}).empty());
  EXPECT_TRUE(UsableScreenModes({Mode(640, 480), Mode(320, 200)}).empty());
}

TEST(ScreenModes, TheRequestedSizeIsChosenElseTheLargest) {
  const std::vector<DisplayMode> modes = {{800, 600, 60, 1}, {1024, 768, 60, 1}, {1280, 720, 60, 1}};
  EXPECT_EQ(ChooseDisplayMode(modes, 1024, 768), 1u);
  // No mode is 1000 x 700, so the fallback is 1280 x 720, whose 921600 pixels exceed the 786432 of
  // 1024 x 768.
  EXPECT_EQ(ChooseDisplayMode(modes, 1000, 700), 2u);
  // An empty list also gives 0, so the result is a valid index only when the list has entries.
  EXPECT_EQ(ChooseDisplayMode({}, 800, 600), 0u);
}

TEST(ScreenModes, ASizeTooSmallForAModeIsEnlargedInItsShapeUntilKept) {
  struct Case {
    unsigned int width, height, usableWidth, usableHeight;
  };
  // One factor scales both sides, the smaller of 800 / width and 600 / height. 320 x 180 has 2.5
  // and 3.33, so it becomes 800 x 450; 300 x 500 has 2.67 and 1.2, so it becomes 360 x 600. Sizes
  // already wide or high enough stay, and so does a width of zero, which has no shape to scale.
  for (const Case& c : {Case{320, 180, 800, 450}, Case{640, 480, 800, 600},
                        Case{300, 500, 360, 600}, Case{100, 33, 800, 264},
                        Case{800, 450, 800, 450}, Case{640, 600, 640, 600},
                        Case{1024, 768, 1024, 768}, Case{0, 180, 0, 180}}) {
    unsigned int width = c.width, height = c.height;
    EnlargeToUsableSize(width, height);
    EXPECT_EQ(width, c.usableWidth) << c.width << " x " << c.height;
    EXPECT_EQ(height, c.usableHeight) << c.width << " x " << c.height;
    // The zero-width case was left as it is and would not pass the filter.
    if (width > 0) {
      EXPECT_EQ(UsableScreenModes({Mode(width, height)}).size(), 1u);
    }
  }
}

// A context started on a window whose screen reports the given modes.
class ContextModes : public ::testing::Test {
 protected:
  // Returns what Initialize returns, so a test can expect failure. The requested size is separate
  // from the window's, which stays 800 x 600.
  bool Start(std::vector<ScreenMode> modes, unsigned int width, unsigned int height) {
    OpenGLContext::OverrideScreenModes(std::move(modes));
    m_window = std::make_unique<Platform::Window>("Morvane", 800, 600, false);
    m_context = std::make_unique<OpenGLContext>(width, height, 3, false, false);
    m_context->SetWindowHandle(*m_window);
    return m_context->Initialize();
  }
  void TearDown() override {
    // Context before window, as it is still registered with the window.
    m_context.reset();
    m_window.reset();
    OpenGLContext::OverrideScreenModes(std::nullopt);
  }
  std::unique_ptr<Platform::Window> m_window;
  std::unique_ptr<OpenGLContext> m_context;
};

TEST_F(ContextModes, NoUsableModeFailsInitialize) {
  // The request matches the mode exactly, but the mode is filtered out before the choice is made.
  EXPECT_FALSE(Start({Mode(640, 480)}, 640, 480));
}

TEST_F(ContextModes, AnEmptyListFailsInitialize) {
  EXPECT_FALSE(Start({}, 800, 600));
}

TEST_F(ContextModes, TheRequestedModeBecomesCurrentAndSizesTheBackBuffer) {
  // 640 x 480 is dropped and the two 800 x 600 entries merge into the 60 Hz one, which leaves two
  // modes with the requested size at index 0.
  ASSERT_TRUE(Start({Mode(640, 480), Mode(800, 600, 50), Mode(800, 600, 60), Mode(1024, 768)},
                    800, 600));
  const std::vector<DisplayMode>& modes = m_context->GetDisplayModes();
  ASSERT_EQ(modes.size(), 2u);
  EXPECT_EQ(modes[0].refreshNumerator, 60u);
  EXPECT_EQ(m_context->GetDisplayModeIndex(), 0u);
  unsigned int width = 0, height = 0;
  m_context->GetBackBufferSize(width, height);
  EXPECT_EQ(width, 800u);
  EXPECT_EQ(height, 600u);
}

TEST_F(ContextModes, ASizeWithoutAModeLeavesTheLargestCurrent) {
  ASSERT_TRUE(Start({Mode(800, 600), Mode(1024, 768)}, 1000, 700));
  EXPECT_EQ(m_context->GetDisplayModeIndex(), 1u);
}

TEST_F(ContextModes, AModeIndexPastTheListIsIgnored) {
  ASSERT_TRUE(Start({Mode(800, 600), Mode(1024, 768)}, 800, 600));
  // 2 is the first index past a list of two. The call with 1 then shows that valid indices do take
  // effect.
  m_context->SetDisplayMode(2);
  EXPECT_EQ(m_context->GetDisplayModeIndex(), 0u);
  m_context->SetDisplayMode(1);
  EXPECT_EQ(m_context->GetDisplayModeIndex(), 1u);
}

// A display without real modes (the offscreen driver) offers the desktop and the window sizes.
TEST_F(ContextModes, AVirtualDisplayOffersTheWindowsOwnSize) {
  // No override at all, unlike an empty list, which means a screen without modes. The window is
  // 800 wide, so its own size passes the filter although it is only 450 high.
  OpenGLContext::OverrideScreenModes(std::nullopt);
  m_window = std::make_unique<Platform::Window>("Morvane", 800, 450, false);
  m_context = std::make_unique<OpenGLContext>(800, 450, 3, false, false);
  m_context->SetWindowHandle(*m_window);
  ASSERT_TRUE(m_context->Initialize());
  const DisplayMode& current = m_context->GetDisplayModes()[m_context->GetDisplayModeIndex()];
  EXPECT_EQ(current.width, 800u);
  EXPECT_EQ(current.height, 450u);
}

}  // namespace
}  // namespace Tenvik::Testing
