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

// False when video runs on none of the desktop's displays: SDL fell back to one of its virtual
// drivers (offscreen, dummy) or could open no driver at all.
bool HasRealDisplay();

// A headless run has no desktop of its own: its virtual screen takes this size instead of the
// offscreen driver's fixed one, so the picture keeps the shape the settings ask for.
void SetHeadlessScreenSize(int width, int height);

// Size of the primary screen; (0, 0) if no display is available.
ScreenSize PrimaryScreenSize();

}  // namespace Tenvik::Platform
