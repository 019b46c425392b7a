/*
 * Checks the number sources and the step that turns a draw into a whole number. A draw lies from 0
 * up to but not including 1, so multiplying by m and flooring gives 0 to m - 1. The fed source
 * hands out its queue first and then goes on like a new generator, which lets a test script the
 * first draws and still know the rest.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "runtime/random.h"

namespace {

// The largest double below 1. If its product rounded up to m, the floor would give an index one
// past the end.
const double kNearlyOne = std::nextafter(1.0, 0.0);

std::vector<double> draw(rt::Random& r, int count) {
  std::vector<double> out;
  for (int n = 0; n < count; ++n) out.push_back(r.next());
  return out;
}

TEST(Rng, EveryGeneratorStartsFromTheSameState) {
  rt::Rng a;
  rt::Rng b;
  const std::vector<double> first = draw(a, 1000);
  EXPECT_EQ(first, draw(b, 1000));
  rt::Rng c;
  c.next();
  EXPECT_NE(first, draw(c, 1000));
}

TEST(Rng, NumbersAreSpreadOverZeroToOne) {
  rt::Rng r;
  std::array<int, 57> buckets{};
  for (int n = 0; n < 57 * 1000; ++n) {
    const double x = r.next();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    ++buckets[static_cast<std::size_t>(rt::Floor(x * 57))];
  }
  // 57000 draws over 57 buckets average 1000 each, so the bounds allow 15 percent either way.
  for (std::size_t b = 0; b < buckets.size(); ++b) {
    EXPECT_GT(buckets[b], 850) << "bucket " << b;
    EXPECT_LT(buckets[b], 1150) << "bucket " << b;
  }
}

// Every multiplier the game uses: 57 the mosaic, 56 the kinds and Tmr1, 9..56
// a level's deal.
TEST(Floor, NearlyOneTimesAMultiplierStaysBelowIt) {
  for (int m = 9; m <= 57; ++m) EXPECT_EQ(rt::Floor(kNearlyOne * m), m - 1) << "multiplier " << m;
  EXPECT_EQ(rt::Floor(0.0 * 57), 0);
  EXPECT_EQ(rt::Floor(55.9), 55);
  EXPECT_EQ(rt::Floor(3.0), 3);
}

TEST(FedRandom, HandsOutTheFedNumbersThenCarriesOnWithTheGenerator) {
  rt::FedRandom fed({0.25, 0.0, kNearlyOne});
  fed.feed({0.5});
  EXPECT_EQ(draw(fed, 4), (std::vector<double>{0.25, 0.0, kNearlyOne, 0.5}));
  EXPECT_EQ(fed.pending(), 0u);
  // The four fed numbers leave the generator behind them untouched, while taken() counts both
  // kinds: 4 + 5 = 9.
  rt::Rng fresh;
  EXPECT_EQ(draw(fed, 5), draw(fresh, 5));
  EXPECT_EQ(fed.taken(), 9u);
}

TEST(FedRandom, FeedingMoreLaterQueuesBehindWhatIsLeft) {
  rt::FedRandom fed({0.1});
  fed.feed({0.2});
  EXPECT_EQ(fed.pending(), 2u);
  EXPECT_EQ(draw(fed, 2), (std::vector<double>{0.1, 0.2}));
}

TEST(FedRandom, WholeNumbersComeBackThroughTheFloor) {
  // Every w is tried because w / m times m can round to just under w, which would floor to w - 1.
  for (int m : {9, 21, 55, 56, 57}) {
    for (int w = 0; w < m; ++w) {
      rt::FedRandom fed;
      fed.feedWhole({w}, m);
      EXPECT_EQ(rt::Floor(fed.next() * m), w) << w << " of " << m;
    }
  }
}

TEST(FedRandom, RejectsNumbersOutsideZeroToOne) {
  rt::FedRandom fed;
  EXPECT_THROW(fed.feed({1.0}), std::invalid_argument);
  EXPECT_THROW(fed.feed({-0.25}), std::invalid_argument);
  EXPECT_THROW(fed.feedWhole({57}, 57), std::invalid_argument);
  EXPECT_EQ(fed.pending(), 0u);
}

}  // namespace
