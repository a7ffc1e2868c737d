#pragma once
#include <string>
#include <vector>

namespace Tenvik {

struct ScreenshotRequest {
  long long frame = 0;
  std::string path;
};

// --trace NAMES:PATH: the objects of those names, written to PATH after every frame.
struct TraceRequest {
  std::vector<std::string> names;
  std::string path;
};

// Developer options. With none given the game runs exactly as a player starts it.
struct LaunchOptions {
  long long frames = -1;        // --frames N: quit cleanly after N frames
  bool fixedStep = false;       // --fixed-step: every step is 0.016 s, nothing waits
  bool headless = false;        // --headless: no visible window, no sound card
  std::vector<ScreenshotRequest> screenshots;  // --screenshot FRAME:PATH, repeatable
  std::string inputFile;        // --input FILE: scripted keyboard and mouse events
  std::string startScene;       // --scene NAME: start at this scene
  long long muteAtFrame = -1;   // --mute-at FRAME: mute all sound from this frame on
  TraceRequest trace;           // --trace NAMES:PATH: where chosen objects are, frame by frame
  bool drawOnlyScreenshots = false;  // --draw-only-screenshots: the other frames draw nothing
};

// False with a message (usage included) on a bad command line; help is set for --help.
bool ParseLaunchOptions(int argc, char** argv, LaunchOptions& options, std::string& message,
                        bool& help);

}  // namespace Tenvik
