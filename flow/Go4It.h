#pragma once
#include <string>

#include "flow/Action.h"

namespace Tenvik {

// Starts the transition to a scene when its turn in a sequence comes.
class Go4It : public Action {
 public:
  Go4It(std::string sceneName, bool blocking) : Action(blocking), m_sceneName(std::move(sceneName)) {}
  void Update(float dt) override;

 private:
  std::string m_sceneName;
};

}  // namespace Tenvik
