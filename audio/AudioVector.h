#pragma once

namespace Tenvik {

// A point or direction for 3-D sound, in metres; x right, y up, z away from the listener.
struct AudioVector {
  float x = 0;
  float y = 0;
  float z = 0;
};

}  // namespace Tenvik
