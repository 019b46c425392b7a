#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "runtime/clock.h"

// The program's clock: real time, woken by one timer on Qt's event loop.
// Fast timers are not woken for each tick; their ticks are delivered in
// batches, and always before any input event (see catchUp).
class QtClock final : public QObject, public rt::Clock {
 public:
  QtClock();
  void catchUp() override;

 protected:
  void scheduleChanged() override;

 private:
  QElapsedTimer elapsed_;
  QTimer wake_;
};
