/*
 * Turns the command line into a LaunchOptions, or into a message that says what is wrong and ends
 * with the usage text. ParseLaunchOptions lets getopt_long step through the words, passes counts
 * and compound values to small parsers, and stops at the first error or at --help. The check that
 * compares --screenshot with --frames runs after the loop, since the two may come in either order.
 * After a false return the struct may be half filled.
 */
#include "engine/LaunchOptions.h"

#include <getopt.h>

#include <algorithm>
#include <cstdlib>

namespace Tenvik {

namespace {

// The whole text for --help and the tail of every error message. Nothing ties it to kOptions, so a
// new option must be added to both.
const char* const kUsage =
    "usage: morvane [--frames N] [--fixed-step] [--headless] [--screenshot FRAME:PATH]...\n"
    "               [--input FILE] [--scene NAME] [--mute-at FRAME] [--trace NAMES:PATH]\n"
    "               [--draw-only-screenshots]\n"
    "  --frames N             quit after N frames\n"
    "  --fixed-step           every frame steps exactly 0.016 s (repeatable runs)\n"
    "  --headless             no visible window and no sound card (unless ALSOFT_CONF says\n"
    "                         where OpenAL Soft should write the sound)\n"
    "  --screenshot FRAME:PATH  write the picture of frame FRAME as a PNG file\n"
    "  --input FILE           replay keyboard and mouse events from FILE\n"
    "  --scene NAME           start at scene NAME\n"
    "  --mute-at FRAME        mute all sound from frame FRAME on, as the options menu does\n"
    "  --trace NAMES:PATH     after every frame, write where the objects of those names\n"
    "                         (separated by commas) are and what they do to PATH\n"
    "  --draw-only-screenshots  draw only the frames of --screenshot; the others run as\n"
    "                         before but show nothing\n";

// The codes run from 1 to 10, so none can equal what getopt_long itself returns: -1 at the end,
// ':' (58) for a missing value or '?' (63) for an unknown option.
enum OptionCode {
  kFrames = 1, kFixedStep, kHeadless, kScreenshot, kInput, kScene, kMuteAt, kTrace,
  kDrawOnlyScreenshots, kHelp
};

// What each option's value must be, for the message when it is missing.
const char* ValueNeeded(int code) {
  switch (code) {
    case kFrames: return "a number of frames, such as --frames 120";
    case kScreenshot: return "FRAME:PATH, the frame to capture and the PNG file to write, such as "
                   "--screenshot 60:shot.png";
    case kInput: return "the file of scripted events to replay, such as --input moves.txt";
    case kScene: return "the name of the scene to start at, such as --scene 01_Above";
    case kMuteAt: return "the frame from which all sound is muted, such as --mute-at 300";
    case kTrace: return "NAMES:PATH, the names of the objects to follow and the file to write, such as "
                   "--trace player,shark:trace.txt";
    default: return "a value";
  }
}

std::string MissingValue(const std::string& option, int code) {
  return option + " needs a value: " + ValueNeeded(code) + "\n" + kUsage;
}

// strtoll leaves end at the first character it could not use: "120" passes, "12x" stops at the x,
// and empty text leaves end at the start. value is overwritten even when the result is false.
bool ParseCount(const char* text, long long& value) {
  char* end = nullptr;
  value = std::strtoll(text, &end, 10);
  return end != text && *end == '\0' && value >= 0;
}

// "60:shot.png" gives frame 60 and path "shot.png". The split is at the first colon, so the path
// may hold more; an empty path is refused here, an empty frame by ParseCount.
bool ParseScreenshot(const std::string& text, ScreenshotRequest& request) {
  size_t colon = text.find(':');
  if (colon == std::string::npos || colon + 1 >= text.size()) return false;
  request.path = text.substr(colon + 1);
  return ParseCount(text.substr(0, colon).c_str(), request.frame);
}

// Names may hold neither a comma nor a colon; the path is the rest, colons and all.
bool ParseTrace(const std::string& text, TraceRequest& request) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
  request.path = text.substr(colon + 1);
  // A second --trace replaces the names of the first instead of adding to them.
  request.names.clear();
  const std::string names = text.substr(0, colon);
  size_t start = 0;
  // For "player,shark" start goes 0, 7, 13 and the loop ends past size 12. The <= matters after a
  // trailing comma: "player," brings start to 7, its size, and the empty name is refused below.
  while (start <= names.size()) {
    const size_t comma = std::min(names.find(',', start), names.size());
    if (comma == start) return false;
    request.names.push_back(names.substr(start, comma - start));
    start = comma + 1;
  }
  return true;
}

// A screenshot of a frame that never runs would be skipped without a word.
bool CheckScreenshotFrames(const LaunchOptions& options, std::string& message) {
  for (const ScreenshotRequest& request : options.screenshots) {
    std::string frame = std::to_string(request.frame);
    if (request.frame == 0) {
      message = "--screenshot " + frame + ":" + request.path +
                ": frames are numbered from 1, so frame 0 is never drawn\n" + kUsage;
      return false;
    }
    // Negative frames means no limit. With --frames 120, frame 120 is accepted and 121 refused.
    if (options.frames >= 0 && request.frame > options.frames) {
      message = "--screenshot " + frame + ":" + request.path + ": frame " + frame +
                " comes after the last frame the run draws (--frames " +
                std::to_string(options.frames) + ")\n" + kUsage;
      return false;
    }
  }
  return true;
}

}  // namespace

bool ParseLaunchOptions(int argc, char** argv, LaunchOptions& options, std::string& message,
                        bool& help) {
  static const option kOptions[] = {
      {"frames", required_argument, nullptr, kFrames},
      {"fixed-step", no_argument, nullptr, kFixedStep},
      {"headless", no_argument, nullptr, kHeadless},
      {"screenshot", required_argument, nullptr, kScreenshot},
      {"input", required_argument, nullptr, kInput},
      {"scene", required_argument, nullptr, kScene},
      {"mute-at", required_argument, nullptr, kMuteAt},
      {"trace", required_argument, nullptr, kTrace},
      {"draw-only-screenshots", no_argument, nullptr, kDrawOnlyScreenshots},
      {"help", no_argument, nullptr, kHelp},
      {nullptr, 0, nullptr, 0}};

  help = false;
  // getopt_long keeps its place in globals. Setting optind to 1 starts at the first argument even
  // after an earlier call, and opterr 0 keeps the library from printing messages of its own.
  optind = 1;
  opterr = 0;
  int code;
  // The leading ':' makes a missing value ':' rather than an unknown option.
  while ((code = getopt_long(argc, argv, ":", kOptions, nullptr)) != -1) {
    // "--frames --headless" forgot the number: the next option is not its value.
    if (optarg && optarg == argv[optind - 1] && std::string(optarg).rfind("--", 0) == 0) {
      // The pointers match only when the value is a word of its own, so the option is the word
      // before it. In "--input=--x" optarg points inside the word, so a value starting with dashes
      // can still be given that way.
      message = MissingValue(argv[optind - 2], code);
      return false;
    }
    switch (code) {
      case kFrames:
        if (!ParseCount(optarg, options.frames)) {
          message = std::string("--frames needs a whole number, not \"") + optarg + "\"\n" + kUsage;
          return false;
        }
        break;
      case kFixedStep: options.fixedStep = true; break;
      case kHeadless: options.headless = true; break;
      case kScreenshot: {
        ScreenshotRequest request;
        if (!ParseScreenshot(optarg, request)) {
          message = std::string("--screenshot needs FRAME:PATH, not \"") + optarg + "\"\n" + kUsage;
          return false;
        }
        // Repeats add up here; for the other options with a value the last one wins.
        options.screenshots.push_back(request);
        break;
      }
      case kInput: options.inputFile = optarg; break;
      case kScene: options.startScene = optarg; break;
      case kMuteAt:
        if (!ParseCount(optarg, options.muteAtFrame)) {
          message = std::string("--mute-at needs a whole number, not \"") + optarg + "\"\n" + kUsage;
          return false;
        }
        break;
      case kTrace:
        if (!ParseTrace(optarg, options.trace)) {
          message = std::string("--trace needs NAMES:PATH, not \"") + optarg + "\"\n" + kUsage;
          return false;
        }
        break;
      case kDrawOnlyScreenshots: options.drawOnlyScreenshots = true; break;
      case kHelp:
        help = true;
        message = kUsage;
        return true;
      case ':':
        // A value can be missing only at the end of the line, so the last word read is the option;
        // optopt holds its code.
        message = MissingValue(argv[optind - 1], optopt);
        return false;
      default:
        message = std::string("unknown option \"") + argv[optind - 1] + "\"\n" + kUsage;
        return false;
    }
  }
  // GNU getopt_long moves words that belong to no option to the end, so optind now marks the first
  // of them.
  if (optind < argc) {
    message = std::string("unexpected argument \"") + argv[optind] + "\"\n" + kUsage;
    return false;
  }
  return CheckScreenshotFrames(options, message);
}

}  // namespace Tenvik
