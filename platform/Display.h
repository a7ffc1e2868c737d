#pragma once

namespace Tenvik::Platform {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// Brings up the video subsystem if needed. Headless runs use SDL's offscreen driver.
bool InitVideo();
void SetHeadless(bool headless);
bool IsHeadless();

// Size of the primary screen; (0, 0) if no display is available.
ScreenSize PrimaryScreenSize();

}  // namespace Tenvik::Platform
