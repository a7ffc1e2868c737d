/*
 * Updates its owned children in one pass per call, deleting each as soon as it reports itself
 * finished.
 */
#include "flow/ParallelAction.h"

namespace Tenvik {

ParallelAction::~ParallelAction() {
  for (Action* child : m_children) delete child;
}

void ParallelAction::Add(Action* child) {
  if (child) m_children.push_back(child);
}

void ParallelAction::Update(float dt) {
  for (auto it = m_children.begin(); it != m_children.end();) {
    Action* child = *it;
    child->Update(dt);
    if (child->IsFinished()) {
      delete child;
      // erase returns the following child, so removing one skips none.
      it = m_children.erase(it);
    } else {
      ++it;
    }
  }
  // Also true with no children added: an empty group finishes on its first update.
  if (m_children.empty()) Finish();
}

}  // namespace Tenvik
