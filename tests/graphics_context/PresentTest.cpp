#include <gtest/gtest.h>

#include "tests/graphics_context/ContextFixture.h"

namespace Tenvik::Testing {
namespace {

constexpr std::array<float, 4> kRed = {1, 0, 0, 1};
constexpr std::array<float, 4> kGreen = {0, 1, 0, 1};

class Presenting : public ContextTest {
 protected:
  // Fills the back buffer with one colour and presents it.
  void PresentColour(const std::array<float, 4>& colour) {
    m_context->BeginFrame();
    DrawVertices(ClipQuad(-1, -1, 1, 1, colour), PixelShaderFrom(kSolidPixelShader));
    m_context->Present();
  }
  Rgba WindowCentre() {
    Picture window;
    EXPECT_TRUE(m_context->ReadWindowPixels(window.rgba, window.width, window.height));
    if (window.width == 0 || window.height == 0) return {};
    return window.At(window.width / 2, window.height / 2);
  }
};

// (The offscreen video driver cannot minimise a window; hiding takes the same path.)
TEST_F(Presenting, AHiddenWindowIsShownNothingUntilItIsBack) {
  PresentColour(kRed);
  const unsigned long long shown = m_context->GetPresentCount();
  ExpectPixelNear(WindowCentre(), {255, 0, 0, 255});

  m_window->Hide();
  for (int frame = 0; frame < 3; ++frame) PresentColour(kGreen);
  EXPECT_EQ(m_context->GetPresentCount(), shown);
  EXPECT_TRUE(m_context->IsOccluded());
  ExpectPixelNear(WindowCentre(), {255, 0, 0, 255});  // the last frame stays

  m_window->Show();
  PresentColour(kGreen);
  EXPECT_EQ(m_context->GetPresentCount(), shown + 1);
  EXPECT_FALSE(m_context->IsOccluded());
  ExpectPixelNear(WindowCentre(), {0, 255, 0, 255});
}

}  // namespace
}  // namespace Tenvik::Testing
