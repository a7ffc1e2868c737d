#include "flow/ActionList.h"

namespace Tenvik {

ActionList::~ActionList() { Clear(); }

void ActionList::Add(Action* action, unsigned int order) {
  if (!action) return;
  m_actions.push_back(action);
  if (order == 0) return;
  action->SetOrder(order);
  m_actions.sort([](const Action* a, const Action* b) { return a->GetOrder() > b->GetOrder(); });
}

void ActionList::Update(float /*dt*/) {
  for (auto it = m_actions.begin(); it != m_actions.end();) {
    Action* action = *it;
    action->Update(kStep);
    const bool blocking = action->IsBlocking();
    if (action->IsFinished()) {
      delete action;
      it = m_actions.erase(it);
    } else {
      ++it;
    }
    // Also when the blocking action has just finished: the next one starts next call.
    if (blocking) break;
  }
}

void ActionList::Clear() {
  for (Action* action : m_actions) delete action;
  m_actions.clear();
}

}  // namespace Tenvik
