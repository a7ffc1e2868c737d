/*
 * Walks its owned children from the front, deleting finished ones, until an unfinished blocking
 * child ends the pass.
 */
#include "flow/SerialAction.h"

namespace Tenvik {

SerialAction::~SerialAction() {
  for (Action* child : m_children) delete child;
}

void SerialAction::Add(Action* child) {
  if (child) m_children.push_back(child);
}

void SerialAction::Update(float dt) {
  for (auto it = m_children.begin(); it != m_children.end();) {
    Action* child = *it;
    child->Update(dt);
    // Read before the delete below, which would leave child dangling.
    const bool blocking = child->IsBlocking();
    if (child->IsFinished()) {
      delete child;
      it = m_children.erase(it);
      continue;
    }
    // With children A (not blocking), B (blocking) and C, A and B are updated together while C
    // waits for B.
    if (blocking) break;
    ++it;
  }
  if (m_children.empty()) Finish();
}

}  // namespace Tenvik
