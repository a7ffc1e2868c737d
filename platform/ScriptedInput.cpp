/*
 * Replays scripted keyboard and mouse input through SDL's event queue. Load reads the file and
 * hands it to Parse, which checks every line, sorts the events by frame and replaces the current
 * script only if all of them are valid. QueueEventsUpTo then moves m_next forward through that
 * list, and Queue turns each entry into an SDL event. Queue also tracks the pointer position and
 * held buttons, so an event's contents depend on those queued before it.
 */
#include "platform/ScriptedInput.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/FileSystem.h"
#include "platform/KeyCodes.h"
#include "platform/Window.h"

namespace Tenvik::Platform {

namespace {

constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream stream(text);
  std::string word;
  while (stream >> word) words.push_back(word);
  return words;
}

// Rebuilds a key name that contains spaces. Runs of blanks have already collapsed, so "Left
// Shift" in the file becomes "Left Shift", the form SDL looks up.
std::string JoinWords(const std::vector<std::string>& words, std::size_t first) {
  std::string joined;
  for (std::size_t i = first; i < words.size(); ++i) {
    if (!joined.empty()) joined += ' ';
    joined += words[i];
  }
  return joined;
}

template <typename T>
bool ParseInteger(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use and still reports success, so "12x"
  // would pass as 12 without the end check. A number too large for T sets ec and fails too.
  return result.ec == std::errc() && result.ptr == end;
}

bool ParseButton(const std::string& name, int& button) {
  if (name == "left") button = 0;
  else if (name == "right") button = 1;
  else if (name == "middle") button = 2;
  else return false;
  return true;
}

// Reads one line that holds an event; false with the reason when it is not a valid one.
bool ParseEvent(const std::vector<std::string>& words, ScriptedInput::Event& event,
                std::string& reason) {
  // words[0] exists because Parse skips lines without words.
  if (!ParseInteger(words[0], event.frame) || event.frame < 1) {
    reason = "\"" + words[0] + "\" is not a frame number (frames count from 1)";
    return false;
  }
  if (words.size() < 2) {
    reason = "an event is missing after the frame number";
    return false;
  }
  const std::string& command = words[1];
  if (command == "key_down" || command == "key_up") {
    event.kind = command == "key_down" ? ScriptedInput::Kind::KeyDown : ScriptedInput::Kind::KeyUp;
    std::string name = JoinWords(words, 2);
    if (name.empty()) {
      reason = command + " needs a key name";
      return false;
    }
    event.scancode = SDL_GetScancodeFromName(name.c_str());
    if (event.scancode == SDL_SCANCODE_UNKNOWN) {
      reason = "\"" + name + "\" is not a key name";
      return false;
    }
    // Window::Dispatch drops keys whose engine code is 0, so such an event would silently do
    // nothing; it is refused here instead.
    if (KeyCodeFromScancode(event.scancode) == 0) {
      reason = "the key \"" + name + "\" is one the game cannot see";
      return false;
    }
    return true;
  }
  if (command == "mouse_down" || command == "mouse_up") {
    event.kind =
        command == "mouse_down" ? ScriptedInput::Kind::MouseDown : ScriptedInput::Kind::MouseUp;
    if (words.size() != 3 || !ParseButton(words[2], event.button)) {
      reason = command + " needs one button: left, right or middle";
      return false;
    }
    return true;
  }
  if (command == "mouse_move") {
    event.kind = ScriptedInput::Kind::MouseMove;
    if (words.size() != 4 || !ParseInteger(words[2], event.x) || !ParseInteger(words[3], event.y)) {
      reason = "mouse_move needs two whole numbers, X and Y";
      return false;
    }
    // Far beyond any screen, and small enough that a move's difference fits an int.
    constexpr int kReach = 1000000;
    auto outOfReach = [](int v) { return v < -kReach || v > kReach; };
    // The limits themselves are accepted. The widest move, from -1000000 to 1000000, gives a
    // difference of 2000000.
    if (outOfReach(event.x) || outOfReach(event.y)) {
      reason = "mouse_move takes X and Y from -1000000 to 1000000";
      return false;
    }
    return true;
  }
  reason = "\"" + command + "\" is not an event (key_down, key_up, mouse_down, mouse_up, mouse_move)";
  return false;
}

Uint32 WindowId() {
  return g_window && g_window->GetSdlWindow() ? SDL_GetWindowID(g_window->GetSdlWindow()) : 0;
}

// Converts the script's numbering (left 0, right 1, middle 2) to SDL's (left 1, middle 2, right
// 3). The index is not checked here; ParseButton produces only 0 to 2.
Uint8 SdlButton(int button) {
  static const Uint8 kButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
  return kButtons[button];
}

}  // namespace

bool ScriptedInput::Load(const std::string& path, std::string& error) {
  std::string text;
  if (!ReadWholeFile(path, text, kMaxFileSize)) {
    error = "The input file " + path + " cannot be read.";
    return false;
  }
  return Parse(text, path, error);
}

bool ScriptedInput::Parse(const std::string& text, const std::string& sourceName,
                          std::string& error) {
  std::vector<Event> events;
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    // Without a '#', find returns npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::vector<std::string> words = SplitWords(line);
    if (words.empty()) continue;
    Event event;
    event.line = lineNumber;
    std::string reason;
    if (!ParseEvent(words, event, reason)) {
      error = "The input file " + sourceName + " has a bad line " + std::to_string(lineNumber) +
              ": " + reason + ".";
      return false;
    }
    events.push_back(event);
  }
  // The sort must be stable: lines for frames 5, 2, 5 are replayed as 2, 5, 5, with the two of
  // frame 5 in file order, so a press stays ahead of its release.
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.frame < b.frame; });
  // Reached only when every line was valid; an earlier return leaves the previous script and its
  // position untouched.
  m_events = std::move(events);
  m_next = 0;
  return true;
}

// Catches up when frames are skipped: a call with 3 and then one with 7 queues the events of
// frames 4 to 7 in the second call. m_next never moves back here, so no event is queued twice.
void ScriptedInput::QueueEventsUpTo(long long frame) {
  while (m_next < m_events.size() && m_events[m_next].frame <= frame) Queue(m_events[m_next++]);
}

void ScriptedInput::Queue(const Event& event) {
  SDL_Event sdl{};
  switch (event.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp: {
      const bool down = event.kind == Kind::KeyDown;
      sdl.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      sdl.key.windowID = WindowId();
      sdl.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      sdl.key.keysym.scancode = static_cast<SDL_Scancode>(event.scancode);
      sdl.key.keysym.sym = SDL_GetKeyFromScancode(sdl.key.keysym.scancode);
      break;
    }
    case Kind::MouseDown:
    case Kind::MouseUp: {
      const bool down = event.kind == Kind::MouseDown;
      const Uint8 button = SdlButton(event.button);
      // The mask has one bit per button, 1 for left and 4 for right, so holding both gives 5.
      // Later mouse_move events report it as their state.
      if (down) m_buttonMask |= SDL_BUTTON(button);
      else m_buttonMask &= ~SDL_BUTTON(button);
      sdl.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      sdl.button.windowID = WindowId();
      sdl.button.button = button;
      sdl.button.state = down ? SDL_PRESSED : SDL_RELEASED;
      sdl.button.clicks = 1;
      sdl.button.x = m_mouseX;
      sdl.button.y = m_mouseY;
      break;
    }
    case Kind::MouseMove:
      sdl.type = SDL_MOUSEMOTION;
      sdl.motion.windowID = WindowId();
      sdl.motion.state = m_buttonMask;
      sdl.motion.x = event.x;
      sdl.motion.y = event.y;
      // The difference must be taken before the stored position is overwritten. Moving from (100,
      // 50) to (130, 40) gives 30 and -10.
      sdl.motion.xrel = event.x - m_mouseX;
      sdl.motion.yrel = event.y - m_mouseY;
      m_mouseX = event.x;
      m_mouseY = event.y;
      break;
  }
  // SDL copies the event into its queue, so a local variable is enough.
  SDL_PushEvent(&sdl);
}

}  // namespace Tenvik::Platform
