#pragma once
#include <string>
#include <vector>

#include "engine/LaunchOptions.h"

namespace Tenvik {

// The pictures asked for with --screenshot FRAME:PATH: after frame FRAME's update the back
// buffer is written as an opaque PNG at PATH, as the window shows it. With a fixed step the same
// run gives the same pictures.
class Screenshots {
 public:
  void SetRequests(const std::vector<ScreenshotRequest>& requests) { m_requests = requests; }
  bool HasRequests() const { return !m_requests.empty(); }
  bool IsRequested(long long frame) const;
  // Writes every picture requested for this frame; a failure is reported and the run goes on.
  void AfterFrame(long long frame) const;

  // Writes the back buffer of the graphics context; false (with a warning) when there is no
  // context or the file cannot be written.
  static bool WriteBackBuffer(const std::string& path);

 private:
  std::vector<ScreenshotRequest> m_requests;
};

}  // namespace Tenvik
