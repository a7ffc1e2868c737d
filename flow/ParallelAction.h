#pragma once
#include <list>

#include "flow/Action.h"

namespace Tenvik {

// Every child runs each update, whatever its blocking flag. Finishes when no child is left.
class ParallelAction : public Action {
 public:
  explicit ParallelAction(bool blocking) : Action(blocking) {}
  ~ParallelAction() override;

  void Add(Action* child);
  void Update(float dt) override;

 private:
  std::list<Action*> m_children;
};

}  // namespace Tenvik
