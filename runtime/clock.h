#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "runtime/controls.h"

namespace rt {

class Timer;

using Ms = std::int64_t;

// The one time line every timer runs on. Ticks are delivered only by run(),
// in time order; ties go to the timer created first. A driver decides when
// run() is called: by hand in tests (ManualClock), from the event loop in the
// program.
class Clock {
 public:
  // A timer this fast has its ticks gathered: a driver need not wake for
  // each, as long as it runs the clock before any other event. Gathering a
  // second's worth keeps an idle window to about one wake-up a second.
  static constexpr Ms kFastInterval = 50;
  static constexpr Ms kFastSlack = 1000;

  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  virtual ~Clock();

  Ms now() const { return now_; }

  // Delivers every tick due at or before `until`, each at its own time, then
  // sets the time to `until` (never backwards).
  void run(Ms until);

  // When a driver must wake next: the next tick, or for a fast timer up to
  // kFastSlack later.
  std::optional<Ms> nextWake() const;

  // Brings the clock up to the present before an input event is handled, so
  // every tick due before it comes first. Time moves by hand where it does
  // not pass by itself.
  virtual void catchUp() {}

  // Called after each run(); the front end redraws there.
  void setAfterRun(std::function<void()> f) { afterRun_ = std::move(f); }

 protected:
  // A timer was started, stopped or changed, outside run().
  virtual void scheduleChanged() {}

 private:
  friend class Timer;
  void attach(Timer* t) { timers_.push_back(t); }
  void detach(Timer* t);
  void timerChanged();

  std::vector<Timer*> timers_;  // creation order
  Ms now_ = 0;
  bool running_ = false;
  std::function<void()> afterRun_;
};

// A clock that moves only when a test says so.
class ManualClock final : public Clock {
 public:
  void advance(Ms ms) { run(now() + ms); }
};

// Raises Timer every Interval ms while Enabled; the first tick one Interval
// after Enabled turns true, none after it turns false.
class Timer : public Control {
 public:
  Timer(Form& form, std::string name, int interval, bool enabled);
  ~Timer() override;
  Prop<int> Interval;  // ms
  Prop<bool> Enabled;
  std::function<void()> onTimer;

  // When the next tick is due, while running.
  std::optional<Ms> due() const;

 protected:
  void changed() override;

 private:
  friend class Clock;
  Clock& clock_;
  bool armed_ = false;
  int armedInterval_ = 0;
  Ms due_ = 0;
};

}  // namespace rt
