#pragma once
#include <fstream>
#include <string>
#include <vector>

#include "engine/LaunchOptions.h"

namespace Tenvik {

class GameObject;

// The record asked for with --trace NAMES:PATH: after every frame, one line for each live object
// of those names, saying where it is and what it is doing, so that a scripted run can be
// checked against what its script meant to do:
//
//   FRAME NAME ID x=X y=Y vx=VX vy=VY [scene=SCENE] [animation=NAME facing=left|right] [key=value]...
//
// The player adds grounded, jumping, riding, dead and held (particles); a shark its state.
class ObjectTrace {
 public:
  // False, with a fatal error naming the file, when it cannot be written.
  bool Open(const TraceRequest& request);
  bool IsOpen() const { return m_out.is_open(); }
  void AfterFrame(long long frame);

 private:
  void WriteObject(long long frame, int id, GameObject& object);

  std::vector<std::string> m_names;
  std::ofstream m_out;
};

}  // namespace Tenvik
