#pragma once
#include <list>

#include "flow/Action.h"

namespace Tenvik {

// Children in order; a blocking child holds back the rest until it finishes, and the next
// child starts in the same update. Finishes when no child is left.
class SerialAction : public Action {
 public:
  explicit SerialAction(bool blocking) : Action(blocking) {}
  ~SerialAction() override;

  void Add(Action* child);
  void Update(float dt) override;

 private:
  std::list<Action*> m_children;
};

}  // namespace Tenvik
