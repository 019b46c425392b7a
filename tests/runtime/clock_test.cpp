/*
 * Drives rt::Timer with a manual clock, so that ticks fall on exact milliseconds and no test
 * waits. Timers are attached to a form, their handlers note name and clock time, and the tests
 * compare that list after moving the clock with advance(). Together they fix when an interval
 * starts, what stopping cancels, how ties are ordered, and that a handler sees its own due time as
 * now() even within one large step.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/clock.h"
#include "runtime/controls.h"
#include "runtime/random.h"

namespace {

using Tick = std::pair<std::string, rt::Ms>;

struct Timers : ::testing::Test {
  rt::ManualClock clock;
  rt::FedRandom rnd;
  // Declared after clock and rnd, since members are built in declaration order and the form's
  // constructor takes both.
  rt::Form form{clock, rnd, "Form1", "Form1", 1000, 1000, 0};
  std::vector<Tick> ticks;

  // The handler keeps a reference to the timer, so the timer has to be alive whenever the clock
  // advances.
  void record(rt::Timer& t) {
    t.onTimer = [this, &t] { ticks.emplace_back(t.name(), clock.now()); };
  }
};

TEST_F(Timers, FirstTickComesOneIntervalAfterEnabling) {
  rt::Timer t(form, "T", 1000, false);
  record(t);
  clock.advance(300);
  t.Enabled = true;
  // Stops at 1299, one millisecond short of the tick due at 300 + 1000.
  clock.advance(999);
  EXPECT_TRUE(ticks.empty());
  clock.advance(1);
  clock.advance(1000);
  EXPECT_EQ(ticks, (std::vector<Tick>{{"T", 1300}, {"T", 2300}}));
}

TEST_F(Timers, EnabledAtConstructionTicksOneIntervalLater) {
  rt::Timer t(form, "T", 2, true);
  record(t);
  clock.advance(7);
  EXPECT_EQ(ticks, (std::vector<Tick>{{"T", 2}, {"T", 4}, {"T", 6}}));
}

TEST_F(Timers, EnablingARunningTimerDoesNotRestartIt) {
  rt::Timer t(form, "T", 1000, true);
  record(t);
  clock.advance(600);
  // Setting true again must leave the running interval alone: the tick stays due at 1000 instead
  // of moving to 1600.
  t.Enabled = true;
  clock.advance(400);
  EXPECT_EQ(ticks, (std::vector<Tick>{{"T", 1000}}));
}

TEST_F(Timers, StoppedTimerRaisesNothing) {
  rt::Timer t(form, "T", 1000, true);
  record(t);
  clock.advance(999);
  t.Enabled = false;
  clock.advance(5000);
  EXPECT_TRUE(ticks.empty());
}

TEST_F(Timers, RestartCountsFromTheRestart) {
  rt::Timer t(form, "T", 1000, true);
  record(t);
  clock.advance(1500);
  t.Enabled = false;
  clock.advance(200);
  // The clock stands at 1700 here, so the next tick is due at 2700; the 500 ms run before the stop
  // do not count.
  t.Enabled = true;
  clock.advance(1000);
  EXPECT_EQ(ticks, (std::vector<Tick>{{"T", 1000}, {"T", 2700}}));
}

// Both are due at 1000; the first one's handler stops the second, whose tick
// was already due and must not arrive.
TEST_F(Timers, TickDueWhenStoppedNeverArrives) {
  rt::Timer first(form, "A", 1000, true);
  rt::Timer second(form, "B", 1000, true);
  record(second);
  first.onTimer = [&] {
    ticks.emplace_back("A", clock.now());
    second.Enabled = false;
  };
  clock.advance(3000);
  EXPECT_EQ(ticks, (std::vector<Tick>{{"A", 1000}, {"A", 2000}, {"A", 3000}}));
}

TEST_F(Timers, TicksComeInTimeOrderTiesByCreation) {
  rt::Timer a(form, "A", 300, true);
  rt::Timer b(form, "B", 200, true);
  rt::Timer c(form, "C", 600, true);
  record(a);
  record(b);
  record(c);
  // At 600 all three are due, as A's second tick, B's third and C's first, and they arrive in the
  // order A, B, C in which they were created.
  clock.advance(1200);  // all in one go, as a driver that sleeps would
  EXPECT_EQ(ticks, (std::vector<Tick>{{"B", 200},
                                      {"A", 300},
                                      {"B", 400},
                                      {"A", 600},
                                      {"B", 600},
                                      {"C", 600},
                                      {"B", 800},
                                      {"A", 900},
                                      {"B", 1000},
                                      {"A", 1200},
                                      {"B", 1200},
                                      {"C", 1200}}));
}

// A timer started inside another's tick counts from that tick, even when the
// clock is moved far past it in one step.
TEST_F(Timers, TimerStartedInsideATickCountsFromThatTick) {
  rt::Timer starter(form, "S", 500, true);
  rt::Timer started(form, "T", 1000, false);
  record(started);
  starter.onTimer = [&] {
    starter.Enabled = false;
    started.Enabled = true;
  };
  clock.advance(3000);
  // The first tick is 500 + 1000 = 1500. Counting from the end of the step would put it at 4000,
  // and the list would be empty.
  EXPECT_EQ(ticks, (std::vector<Tick>{{"T", 1500}, {"T", 2500}}));
  EXPECT_EQ(clock.now(), 3000);
}

TEST(Clock, OneBigStepDeliversWhatSmallStepsDo) {
  auto run = [](bool bigStep) {
    rt::ManualClock clock;
    rt::FedRandom rnd;
    rt::Form form(clock, rnd, "F", "F", 10, 10, 0);
    rt::Timer fast(form, "fast", 2, true);
    rt::Timer slow(form, "slow", 1000, true);
    std::vector<Tick> seen;
    fast.onTimer = [&] {
      // The fast timer ticks every 2 ms; keeping only multiples of 500 makes the expected list
      // short enough to write out.
      if (clock.now() % 500 == 0) seen.emplace_back("fast", clock.now());
    };
    slow.onTimer = [&] {
      seen.emplace_back("slow", clock.now());
      fast.Enabled = !fast.Enabled;  // off at 1000, on again at 2000
    };
    if (bigStep) {
      clock.advance(3001);
    } else {
      for (int n = 0; n < 3001; ++n) clock.advance(1);
    }
    return seen;
  };
  // At 1000 the fast timer ticks first, being created first, and is then switched off, so 1500 and
  // 2000 have no fast entry. Switched on at 2000, it next ticks at 2002 and so meets 2500 and 3000
  // again.
  const std::vector<Tick> expected{{"fast", 500}, {"fast", 1000}, {"slow", 1000},
                                   {"slow", 2000}, {"fast", 2500}, {"fast", 3000},
                                   {"slow", 3000}};
  EXPECT_EQ(run(true), expected);
  EXPECT_EQ(run(false), expected);
}

}  // namespace
