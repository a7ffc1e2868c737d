#pragma once
#include <cstddef>
#include <list>

#include "flow/Action.h"

namespace Tenvik {

// A queue of owned actions, advanced once a frame in fixed steps of 0.016 s.
class ActionList {
 public:
  static constexpr float kStep = 0.016f;

  ActionList() = default;
  ~ActionList();
  ActionList(const ActionList&) = delete;
  ActionList& operator=(const ActionList&) = delete;

  // Appends; a non-zero order re-sorts the list stably, larger orders first.
  void Add(Action* action, unsigned int order = 0);
  // dt is not used: every call advances by kStep.
  void Update(float dt = kStep);
  void Clear();
  bool IsEmpty() const { return m_actions.empty(); }
  std::size_t Size() const { return m_actions.size(); }

 private:
  std::list<Action*> m_actions;
};

}  // namespace Tenvik
