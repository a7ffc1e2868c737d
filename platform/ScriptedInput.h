#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Tenvik::Platform {

// Keyboard and mouse events replayed from a text file, for repeatable runs. The events go onto
// the window's event queue, so the game takes them exactly like the desktop's own.
//
// One event a line; '#' starts a comment; blank lines are ignored:
//   FRAME key_down NAME       NAME as SDL names the key: D, Space, Escape, Left Shift, Up, ...
//   FRAME key_up NAME
//   FRAME mouse_down BUTTON   BUTTON: left, right or middle
//   FRAME mouse_up BUTTON
//   FRAME mouse_move X Y      client pixels, origin top left, y down
// FRAME counts from 1, the program's first frame. The events of frame N are queued before that
// frame takes its events, in the order of the file; the input system samples them during frame
// N, and the game objects see them from frame N + 1 on. Mouse buttons are pressed where the last
// mouse_move left the pointer (0, 0 before any). The game reads the file given with --input
// before it starts; a file it cannot read or a bad line is a fatal error naming the file and
// the line, and the game ends before its first frame.
class ScriptedInput {
 public:
  enum class Kind { KeyDown, KeyUp, MouseDown, MouseUp, MouseMove };

  struct Event {
    long long frame = 0;
    Kind kind = Kind::KeyDown;
    int scancode = 0;  // keys: the SDL scancode
    int button = 0;    // mouse buttons: 0 left, 1 right, 2 middle
    int x = 0;         // mouse_move: the new position
    int y = 0;
    int line = 0;
  };

  // False when the file cannot be read or has a bad line; error then names the file, the line
  // and what is wrong with it. Nothing is kept from a bad file.
  bool Load(const std::string& path, std::string& error);
  bool Parse(const std::string& text, const std::string& sourceName, std::string& error);

  // Queues every event up to and including this frame that was not queued yet.
  void QueueEventsUpTo(long long frame);

  const std::vector<Event>& Events() const { return m_events; }
  bool IsFinished() const { return m_next >= m_events.size(); }

 private:
  void Queue(const Event& event);

  std::vector<Event> m_events;  // ordered by frame, file order within a frame
  std::size_t m_next = 0;
  int m_mouseX = 0;
  int m_mouseY = 0;
  unsigned int m_buttonMask = 0;
};

}  // namespace Tenvik::Platform
