#pragma once
#include <string>

namespace Tenvik {

// One named entry of a state machine. States are found by exact, case-sensitive name.
class State {
 public:
  explicit State(std::string name = "") : m_name(std::move(name)) {}
  virtual ~State() = default;

  virtual void Enter() = 0;
  virtual void Update(float dt) = 0;
  virtual void Exit() = 0;

  const std::string& GetName() const { return m_name; }

  std::string m_name;
};

}  // namespace Tenvik
