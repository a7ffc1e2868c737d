#pragma once

namespace Tenvik::Platform {

// Puts window events on the queue the window pumps, exactly as the desktop would deliver them.
void PushQuitEvent();
void PushFocusEvent(bool gained);
void PushResizeEvent(int clientWidth, int clientHeight);

}  // namespace Tenvik::Platform
