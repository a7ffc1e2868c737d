#pragma once

namespace Tenvik {

// One step of a timed sequence. Runs until it declares itself finished; a blocking action
// holds back the actions queued behind it. Owned and deleted by the list it is in.
class Action {
 public:
  explicit Action(bool blocking) : m_blocking(blocking) {}
  virtual ~Action() = default;
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;

  virtual void Update(float dt) = 0;
  virtual void Finish() { m_finished = true; }
  virtual void SetBlocking(bool blocking) { m_blocking = blocking; }
  virtual bool IsFinished() const { return m_finished; }
  virtual bool IsBlocking() const { return m_blocking; }
  virtual unsigned int GetOrder() const { return m_order; }
  void SetOrder(unsigned int order) { m_order = order; }

 private:
  bool m_finished = false;
  bool m_blocking;
  unsigned int m_order = 0;
};

}  // namespace Tenvik
