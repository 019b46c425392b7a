// The real clock gathers the 2 ms ticks, yet every input still comes after
// all the ticks that were due before it.
#include <QTest>
#include <gtest/gtest.h>

#include "app/formview.h"
#include "app/qtclock.h"
#include "game/frmzd.h"

namespace {

class CountingRandom final : public rt::Random {
 public:
  double next() override {
    ++taken;
    return inner.next();
  }
  long taken = 0;

 private:
  rt::Rng inner;
};

}  // namespace

TEST(RealClock, InputComesAfterEveryTickDueBeforeIt) {
  QtClock clock;
  CountingRandom random;
  Frmzd form(clock, random);
  FormView view(form);
  form.load();
  view.showCentred();
  ASSERT_EQ(random.taken, 120);  // the launch mosaic, before any tick

  for (int round = 0; round < 3; ++round) {
    QTest::qWait(70);  // real time passes; the clock wakes when it likes
    long takenAtInput = 0;
    rt::Ms nowAtInput = 0;
    view.dispatch([&] {
      takenAtInput = random.taken;
      nowAtInput = clock.now();
    });
    // Tmr1 runs from t = 0: one draw for each 2 ms gone by.
    EXPECT_EQ(takenAtInput - 120, nowAtInput / 2) << "round " << round;
    EXPECT_GE(nowAtInput, 70 * (round + 1));
  }
}
