/*
 * Runs timers on one shared time line. A Timer attaches itself when built and sets its due time in
 * changed(). run() repeatedly picks the earliest due timer, moves the time to that tick and calls
 * the handler, which may itself retime timers.
 */
#include "runtime/clock.h"

#include <algorithm>

namespace rt {

Clock::~Clock() = default;

void Clock::detach(Timer* t) { std::erase(timers_, t); }

void Clock::timerChanged() {
  if (!running_) scheduleChanged();
}

void Clock::run(Ms until) {
  if (running_) return;  // a handler never runs the clock itself
  running_ = true;
  for (;;) {
    Timer* next = nullptr;
    for (Timer* t : timers_) {
      if (t->armed_ && t->due_ <= until && (!next || t->due_ < next->due_)) next = t;
    }
    if (!next) break;
    now_ = std::max(now_, next->due_);
    // Stepping from due_ avoids drift: a 100 ms timer armed at 0 and run to 350 ticks at 100, 200
    // and 300. Doing it before the handler keeps a due time set there from being overwritten.
    next->due_ += next->armedInterval_;
    if (next->onTimer) next->onTimer();
  }
  now_ = std::max(now_, until);
  running_ = false;
  scheduleChanged();
  if (afterRun_) afterRun_();
}

std::optional<Ms> Clock::nextWake() const {
  std::optional<Ms> best;
  for (const Timer* t : timers_) {
    if (!t->armed_) continue;
    const Ms wake = t->armedInterval_ < kFastInterval ? t->due_ + kFastSlack : t->due_;
    if (!best || wake < *best) best = wake;
  }
  return best;
}

Timer::Timer(Form& form, std::string name, int interval, bool enabled)
    : Control(form, Kind::Timer, std::move(name)),
      Interval(*this, interval),
      Enabled(*this, enabled),
      clock_(form.clock()) {
  clock_.attach(this);
  changed();
}

Timer::~Timer() { clock_.detach(this); }

std::optional<Ms> Timer::due() const {
  if (!armed_) return std::nullopt;
  return due_;
}

void Timer::changed() {
  const bool run = Enabled && Interval > 0;
  // Only a start or a new interval restarts the wait: changing 100 to 40 at time 130 makes the
  // next tick 170.
  if (run && (!armed_ || armedInterval_ != Interval)) {
    due_ = clock_.now() + Interval;
    armedInterval_ = Interval;
  }
  armed_ = run;
  clock_.timerChanged();
}

}  // namespace rt
