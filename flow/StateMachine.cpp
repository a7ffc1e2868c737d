/*
 * Keeps a current state and at most one requested successor; requests only record the target, and
 * Update carries out the switch.
 */
#include "flow/StateMachine.h"

namespace Tenvik {

StateMachine::~StateMachine() {
  // Exit runs while every state still exists, so it comes before the deletes.
  if (m_current) m_current->Exit();
  for (State* state : m_states) delete state;
}

void StateMachine::Add(State* state) {
  if (!state) return;
  m_states.push_back(state);
  if (!m_current) m_current = state;
}

void StateMachine::Update(float dt) {
  if (!m_current) return;
  if (m_enterPending) {
    m_current->Enter();
    m_enterPending = false;
  }
  // A switch requested before the first update still enters the first state, then exits it and
  // enters the requested one, all in this call.
  if (m_next && m_switchPending) {
    m_current->Exit();
    m_current = m_next;
    m_current->Enter();
    m_switchPending = false;
    m_next = nullptr;
  }
  m_current->Update(dt);
}

std::size_t StateMachine::IndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < m_states.size(); ++i)
    if (m_states[i]->GetName() == name) return i;
  return m_states.size();
}

void StateMachine::RequestSwitch(const std::string& name) {
  std::size_t found = IndexOf(name);
  // The index moves at the request, not at the switch, so GetNext already counts from the
  // requested state. An unknown name leaves the index alone.
  if (found < m_states.size()) m_index = found;
  m_next = found < m_states.size() ? m_states[found] : nullptr;
  m_switchPending = true;
}

bool StateMachine::SetFirst(const std::string& name) {
  std::size_t found = IndexOf(name);
  // Once the first state has been entered, replacing m_current here would skip its Exit, so the
  // call is refused.
  if (!m_enterPending || found == m_states.size()) return false;
  m_index = found;
  m_current = m_states[found];
  return true;
}

State* StateMachine::GetNext() const {
  // Adding to the index rather than subtracting from the size keeps the test right for an empty
  // list, where size() - 1 would wrap around.
  return m_index + 1 < m_states.size() ? m_states[m_index + 1] : nullptr;
}

State* StateMachine::Find(const std::string& name) const {
  std::size_t found = IndexOf(name);
  return found < m_states.size() ? m_states[found] : nullptr;
}

}  // namespace Tenvik
