/*
 * Lets a holder, such as the loader thread, run a call without knowing its target.
 */
#pragma once

namespace Tenvik {

class Callback {
 public:
  virtual ~Callback() = default;
  virtual void Invoke() = 0;
};

}  // namespace Tenvik
