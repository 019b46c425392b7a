#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

// Uniform numbers in [0, 1).
class Random {
 public:
  virtual ~Random() = default;
  virtual double next() = 0;
};

// The platform generator: always starts from the same state, 53-bit results.
class Rng final : public Random {
 public:
  Rng();
  double next() override;

 private:
  std::uint64_t s_[4];
};

// Hands out a given sequence, then carries on with a fresh Rng. Lets a test
// pick the draws an edge case needs.
class FedRandom final : public Random {
 public:
  explicit FedRandom(std::vector<double> values = {});
  double next() override;

  void feed(const std::vector<double>& values);
  // Feeds the numbers whose floor(r * multiplier) is each of `wholes`.
  void feedWhole(const std::vector<int>& wholes, int multiplier);
  static double numberFor(int whole, int multiplier);

  std::size_t taken() const { return taken_; }
  std::size_t pending() const { return values_.size() - pos_; }

 private:
  std::vector<double> values_;
  std::size_t pos_ = 0;
  std::size_t taken_ = 0;
  Rng rest_;
};

// The largest whole number not above x.
double Floor(double x);

}  // namespace rt
