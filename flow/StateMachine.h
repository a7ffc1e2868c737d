#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "flow/State.h"

namespace Tenvik {

// An ordered list of owned states, one of them current. Switches are requested by name and
// happen at the start of the next update; the first state is entered on the first update.
class StateMachine {
 public:
  StateMachine() = default;
  // Exits the current state, then deletes every state.
  ~StateMachine();
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;

  // Takes ownership; the first state added becomes the current one.
  void Add(State* state);
  void Update(float dt);
  // An unknown name leaves next null, so the requested switch never happens.
  void RequestSwitch(const std::string& name);
  // Before the first update only: makes the named state the one entered first.
  bool SetFirst(const std::string& name);

  State* GetCurrent() const { return m_current; }
  // The state after the one most recently found by name, or null.
  State* GetNext() const;
  State* Find(const std::string& name) const;
  std::size_t GetIndex() const { return m_index; }
  bool IsSwitchPending() const { return m_switchPending; }
  const std::vector<State*>& GetStates() const { return m_states; }

 private:
  // Position of the first state of that name, or the number of states.
  std::size_t IndexOf(const std::string& name) const;

  std::vector<State*> m_states;
  State* m_current = nullptr;
  State* m_next = nullptr;
  std::size_t m_index = 0;
  bool m_enterPending = true;
  bool m_switchPending = false;
};

}  // namespace Tenvik
