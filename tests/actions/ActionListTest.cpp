/*
 * Drives action lists one update at a time and checks which actions ran, in what order, and what
 * they left in the values they animate. Scripted actions write their names to a log owned by the
 * test, which Step empties before each update, so the names it returns belong to exactly one
 * update. The expected numbers rest on the list's fixed step of 0.016 s. The easing functions and
 * the method callback are called directly, without a list.
 */
#include "flow/ActionList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flow/Easing.h"
#include "flow/MethodCallback.h"
#include "flow/ParallelAction.h"
#include "flow/SerialAction.h"
#include "flow/TweenAction.h"
#include "flow/TweenVec2Action.h"
#include "flow/WaitAction.h"

namespace Tenvik {
namespace {

// Records each update and finishes after a given number of them.
class CountingAction : public Action {
 public:
  // log is kept as a reference, so it has to outlive the action; the tests declare the log before
  // the list, and locals are destroyed in reverse order.
  CountingAction(std::string name, int lifetime, bool blocking, std::vector<std::string>& log)
      : Action(blocking), m_name(std::move(name)), m_lifetime(lifetime), m_log(log) {}
  void Update(float dt) override {
    EXPECT_FLOAT_EQ(dt, 0.016f);
    m_log.push_back(m_name);
    if (++m_updates >= m_lifetime) Finish();
  }

 private:
  std::string m_name;
  int m_lifetime;
  int m_updates = 0;
  std::vector<std::string>& m_log;
};

// Updates the list once and returns the names of the actions that ran.
std::vector<std::string> Step(ActionList& list, std::vector<std::string>& log) {
  log.clear();
  list.Update(1.0f);  // the step is fixed whatever the caller passes
  return log;
}

using Names = std::vector<std::string>;

// 1.5 / 0.016 = 93.75, so after 93 updates 1.488 s have passed and the 94th, at 1.504 s, crosses
// the end.
TEST(ActionList, AOneAndAHalfSecondTweenFinishesOnItsNinetyFourthUpdate) {
  float value = 0;
  ActionList list;
  list.Add(new TweenAction(&value, 0, 10, 1.5f, nullptr, true));
  int updates = 0;
  while (!list.IsEmpty() && updates < 1000) {
    list.Update();
    ++updates;
  }
  EXPECT_EQ(updates, 94);
  EXPECT_FLOAT_EQ(value, 10);  // without easing the last value is exactly start + change
}

// The tween still writes its end value, 1 + 4 = 5, before it goes, and containers without children
// finish at once.
TEST(ActionList, ZeroDurationsFinishOnTheFirstUpdate) {
  float value = 3;
  ActionList list;
  list.Add(new TweenAction(&value, 1, 4, 0, nullptr, false));
  list.Add(new WaitAction(0, false));
  list.Add(new SerialAction(false));
  list.Add(new ParallelAction(false));
  list.Update();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_FLOAT_EQ(value, 5);
}

// B is the first blocking action, so C behind it waits until B has left. B ends in the second
// update, yet C starts only in the third; a SerialAction would start it in the same one.
TEST(ActionList, NonBlockingActionsRunBesideTheFirstBlockingOne) {
  std::vector<std::string> log;
  ActionList list;
  list.Add(new CountingAction("A", 10, false, log));
  list.Add(new CountingAction("B", 2, true, log));
  list.Add(new CountingAction("C", 5, false, log));
  EXPECT_EQ(Step(list, log), (Names{"A", "B"}));
  EXPECT_EQ(Step(list, log), (Names{"A", "B"}));  // B finishes; C waits for the next call
  EXPECT_EQ(Step(list, log), (Names{"A", "C"}));
  EXPECT_EQ(Step(list, log), (Names{"A", "C"}));
}

TEST(ActionList, NonZeroOrdersSortTheListLargestFirst) {
  std::vector<std::string> log;
  ActionList list;
  list.Add(new CountingAction("low", 1, false, log));
  list.Add(new CountingAction("high", 1, false, log), 5);
  list.Add(new CountingAction("middle", 1, false, log), 3);
  EXPECT_EQ(Step(list, log), (Names{"high", "middle", "low"}));
}

// B ends in update 1 and C runs in it too; C ends in update 2 and D, which needs one update, runs
// and ends there, so two updates empty the list.
TEST(SerialAction, TheNextChildStartsInTheUpdateInWhichABlockingChildFinishes) {
  std::vector<std::string> log;
  auto* serial = new SerialAction(true);
  serial->Add(new CountingAction("B", 1, true, log));
  serial->Add(new CountingAction("C", 2, true, log));
  serial->Add(new CountingAction("D", 1, false, log));
  ActionList list;
  list.Add(serial);
  EXPECT_EQ(Step(list, log), (Names{"B", "C"}));
  EXPECT_EQ(Step(list, log), (Names{"C", "D"}));
  EXPECT_TRUE(list.IsEmpty());
}

TEST(ParallelAction, RunsEveryChildUntilAllHaveFinished) {
  std::vector<std::string> log;
  auto* parallel = new ParallelAction(true);
  parallel->Add(new CountingAction("short", 1, true, log));
  parallel->Add(new CountingAction("long", 3, true, log));
  ActionList list;
  list.Add(parallel);
  EXPECT_EQ(Step(list, log), (Names{"short", "long"}));
  EXPECT_EQ(Step(list, log), (Names{"long"}));
  EXPECT_EQ(Step(list, log), (Names{"long"}));
  EXPECT_TRUE(list.IsEmpty());
}

TEST(ActionList, ClearDeletesEverything) {
  std::vector<std::string> log;
  ActionList list;
  for (int i = 0; i < 3; ++i) list.Add(new CountingAction("x", 100, false, log));
  list.Clear();
  EXPECT_TRUE(list.IsEmpty());
  list.Update();
  EXPECT_TRUE(log.empty());
}

TEST(TweenAction, TwoTweensOnOneFloatBothWriteItInListOrder) {
  float value = 0;
  ActionList list;
  list.Add(new TweenAction(&value, 0, 100, 1, nullptr, false));
  list.Add(new TweenAction(&value, 50, -50, 1, nullptr, false));
  list.Update();
  // The first tween writes 100 * 0.016 = 1.6, then the second overwrites it with 50 - 0.8 = 49.2.
  EXPECT_FLOAT_EQ(value, 50 - 50 * 0.016f);
}

TEST(TweenAction, WithEasingTheLastValueIsTheFunctionAtTheFinalElapsedTime) {
  float value = 0;
  ActionList list;
  // 0.016 s is short of the 0.02 s duration, so a second step is taken and the elapsed time ends
  // at 0.032: 1 * 0.032 / 0.02 = 1.6.
  list.Add(new TweenAction(&value, 0, 1, 0.02f, EaseLinear, true));
  list.Update();
  list.Update();
  EXPECT_FLOAT_EQ(value, 0.032f / 0.02f);  // overshoots by up to one step, and stays there
}

TEST(TweenVec2Action, MovesBothAxesAndFinishesWithX) {
  Vec2 position(0, 10);
  ActionList list;
  // Unlike in TweenAction, the third argument is the end point and not the change: y runs from 10
  // down to 0 and is at 5 half way.
  list.Add(new TweenVec2Action(&position, Vec2(0, 10), Vec2(16, 0), 0.16f, nullptr, true));
  for (int i = 0; i < 5; ++i) list.Update();
  EXPECT_NEAR(position.x, 8, 1e-4);
  EXPECT_NEAR(position.y, 5, 1e-4);
  for (int i = 0; i < 6; ++i) list.Update();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(position, Vec2(16, 0));
}

TEST(Easing, FunctionsMatchTheirFormulas) {
  EXPECT_FLOAT_EQ(EaseLinear(0.5f, 2, 4, 1), 4);
  // exponential in-out: half way is exactly the middle; no special case at the ends
  EXPECT_FLOAT_EQ(EaseExponentialInOut(0.5f, 0, 10, 1), 5);
  EXPECT_FLOAT_EQ(EaseExponentialInOut(0, 0, 10, 1), 5 * std::pow(2.0f, -10));
  EXPECT_FLOAT_EQ(EaseExponentialInOut(1, 0, 10, 1), 5 * (2 - std::pow(2.0f, -10)));
  // elastic out with amplitude 1 and period 2
  EXPECT_FLOAT_EQ(EaseElasticOut(0, 3, 7, 1), 3);
  // The decaying sine alone would miss 10 by 7 * 2^-10, about 0.007, so the end value has to be
  // returned as it is.
  EXPECT_FLOAT_EQ(EaseElasticOut(1, 3, 7, 1), 10);
  float t = 0.25f, s = 2.0f / 4;  // amplitude below |c|: a = c, s = p / 4
  float expected = 7 * std::pow(2.0f, -10 * t) * std::sin((t - s) * 6.28318f / 2) + 7 + 3;
  EXPECT_FLOAT_EQ(EaseElasticOut(t, 3, 7, 1), expected);
  float small = 0.5f;  // amplitude above |c|: s from the arcsine
  // s2 = 0.3183 * 0.5236 = 0.1667, which gives 0.1768 * sin(0.2618) + 0.5, about 0.546.
  float s2 = 2 / 6.28318f * std::asin(0.5f / 1);
  EXPECT_FLOAT_EQ(EaseElasticOut(0.25f, 0, small, 1),
                  1 * std::pow(2.0f, -2.5f) * std::sin((0.25f - s2) * 6.28318f / 2) + small);
}

class Counter {
 public:
  void Bump() { ++count; }
  int count = 0;
};

TEST(MethodCallback, CallsTheBoundMemberFunction) {
  Counter counter;
  MethodCallback<Counter> callback(&counter, &Counter::Bump);
  Callback& asInterface = callback;
  asInterface.Invoke();
  asInterface.Invoke();
  EXPECT_EQ(counter.count, 2);
}

}  // namespace
}  // namespace Tenvik
