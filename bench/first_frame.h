#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <functional>

// Nanoseconds on CLOCK_MONOTONIC, the clock the measuring script reads too.
inline long long monotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

// Prints "frame <ns>" once the window's first frame is painted and handed
// to the screen, then runs `then`. The paint and the flush happen in one
// event, so a zero timer started in the first paint fires after both.
class FirstFrame final : public QObject {
 public:
  FirstFrame(QWidget& window, std::function<void()> then) : window_(window), then_(std::move(then)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == &window_ && e->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, this, [this] {
        std::printf("frame %lld\n", monotonicNs());
        std::fflush(stdout);
        window_.removeEventFilter(this);
        if (then_) then_();
      });
    }
    return false;
  }

 private:
  QWidget& window_;
  std::function<void()> then_;
  bool seen_ = false;
};
