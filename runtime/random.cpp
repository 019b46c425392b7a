/*
 * Supplies the draws: a generator with a fixed start, and a source that serves queued numbers
 * first and falls back to its own generator once the queue is empty. Numbers fed after that
 * fallback are again served first.
 */
#include "runtime/random.h"

#include <cmath>
#include <stdexcept>

namespace rt {
namespace {

std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// k must be 1 to 63; 0 would shift by 64, which is undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Rng::Rng() {
  std::uint64_t seed = 0x5A554E4452454Cull;  // fixed: every launch draws the same sequence
  for (auto& s : s_) s = splitmix(seed);
}

// xoshiro256**
double Rng::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53, never 1.
  return static_cast<double>(result >> 11) * 0x1.0p-53;
}

FedRandom::FedRandom(std::vector<double> values) { feed(values); }

void FedRandom::feed(const std::vector<double>& values) {
  for (double v : values) {
    // Negated so that NaN fails too. Values ahead of a bad one stay queued.
    if (!(v >= 0.0 && v < 1.0)) throw std::invalid_argument("fed number outside [0, 1)");
    values_.push_back(v);
  }
}

double FedRandom::numberFor(int whole, int multiplier) {
  // The half aims at the middle of the slot, clear of rounding at its edges: 4 of 9 gives 0.5, and
  // 0.5 * 9 = 4.5 floors to 4.
  return (whole + 0.5) / multiplier;
}

void FedRandom::feedWhole(const std::vector<int>& wholes, int multiplier) {
  std::vector<double> values;
  for (int w : wholes) values.push_back(numberFor(w, multiplier));
  feed(values);
}

double FedRandom::next() {
  ++taken_;
  if (pos_ < values_.size()) return values_[pos_++];
  return rest_.next();
}

double Floor(double x) { return std::floor(x); }

}  // namespace rt
