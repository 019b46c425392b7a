/*
 * Delivers due ticks from elapsed real time, with one single-shot timer set for the next wake.
 */
#include "app/qtclock.h"

#include <algorithm>

QtClock::QtClock() {
  elapsed_.start();
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  connect(&wake_, &QTimer::timeout, this, [this] { catchUp(); });
}

void QtClock::catchUp() { run(elapsed_.elapsed()); }

void QtClock::scheduleChanged() {
  const auto wake = nextWake();
  if (!wake) {
    wake_.stop();
    return;
  }
  // A wake already past becomes 0, and the upper limit keeps the delay within int.
  const auto delay = std::max<rt::Ms>(0, *wake - elapsed_.elapsed());
  wake_.start(static_cast<int>(std::min<rt::Ms>(delay, 1'000'000)));
}
