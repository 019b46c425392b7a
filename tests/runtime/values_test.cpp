/*
 * Checks the basic values: numbers as text, 16-bit integers and arrays. A value that doesn't fit
 * throws instead of wrapping or being rounded, and a double is accepted where it holds a whole
 * number.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "runtime/int16.h"
#include "runtime/text.h"

namespace {

TEST(Str, NumbersGetALeadingBlankWhereASignWouldGo) {
  const struct {
    long long n;
    const char* text;
  } cases[] = {{0, " 0"}, {1, " 1"}, {19, " 19"}, {20, " 20"}, {400, " 400"}, {32767, " 32767"}, {-5, "-5"}};
  for (const auto& c : cases) EXPECT_EQ(rt::Str(c.n), c.text) << c.n;
}

TEST(Int16, HoldsTheSigned16BitRangeAndNoMore) {
  EXPECT_EQ(int(rt::Int16(32767)), 32767);
  EXPECT_EQ(int(rt::Int16(-32768)), -32768);
  EXPECT_THROW(rt::Int16(32768), std::overflow_error);
  EXPECT_THROW(rt::Int16(-32769), std::overflow_error);
  rt::Int16 x = 32767;
  // The exception comes before x is assigned, so the old value stands.
  EXPECT_THROW(x = x + 1, std::overflow_error);
  EXPECT_EQ(int(x), 32767);
}

TEST(Int16, TakesWholeNumbersFromNumberFields) {
  EXPECT_EQ(int(rt::Int16(55.0)), 55);
  EXPECT_EQ(int(rt::Int16(-3.0)), -3);
  EXPECT_THROW(rt::Int16(2.5), std::domain_error);
  EXPECT_THROW(rt::Int16(40000.0), std::overflow_error);
}

TEST(Array, IsIndexedFromZeroToItsUpperBound) {
  // The 8 is the upper bound, not the size: there are nine elements, 0 to 8.
  rt::Array<rt::Int16, 8> a;
  EXPECT_EQ(int(a(0)), 0);
  EXPECT_EQ(int(a(8)), 0);
  a(8) = 7;
  a(3.0) = 4;  // an index from a number field
  EXPECT_EQ(int(a(8.0)), 7);
  EXPECT_EQ(int(a(3)), 4);
  EXPECT_THROW(a(9), std::out_of_range);
  EXPECT_THROW(a(-1), std::out_of_range);
  EXPECT_THROW(a(9.0), std::out_of_range);
  // A fractional index gives out_of_range, whereas Int16(2.5) gives domain_error.
  EXPECT_THROW(a(2.5), std::out_of_range);
}

}  // namespace
