#pragma once

#include <cstdint>
#include <stdexcept>

namespace rt {

// A signed 16-bit whole number. Arithmetic is done in int and checked when
// stored back, so an overflow is an error instead of a silent wrap.
class Int16 {
 public:
  constexpr Int16(int v = 0) : v_(check(v)) {}  // NOLINT: implicit by design
  // From a number field, which holds whole numbers only.
  constexpr Int16(double v) : v_(check(whole(v))) {}  // NOLINT
  constexpr operator int() const { return v_; }  // NOLINT
  constexpr std::int16_t value() const { return v_; }

 private:
  static constexpr int whole(double v) {
    if (!(v >= INT16_MIN && v <= INT16_MAX)) throw std::overflow_error("16-bit overflow");
    const int w = static_cast<int>(v);
    if (w != v) throw std::domain_error("not a whole number");
    return w;
  }
  static constexpr std::int16_t check(int v) {
    if (v < INT16_MIN || v > INT16_MAX) throw std::overflow_error("16-bit overflow");
    return static_cast<std::int16_t>(v);
  }
  std::int16_t v_;
};

// A fixed array indexed 0..Upper, bounds checked. The index may come from a
// number field, so a double that holds a whole number is accepted too.
template <class T, int Upper>
class Array {
 public:
  static constexpr int upper = Upper;
  T& operator()(int index) { return items_[at(index)]; }
  const T& operator()(int index) const { return items_[at(index)]; }
  T& operator()(double index) { return items_[at(whole(index))]; }
  const T& operator()(double index) const { return items_[at(whole(index))]; }

 private:
  static int whole(double index) {
    if (!(index >= 0 && index <= Upper) || index != static_cast<int>(index))
      throw std::out_of_range("subscript out of range");
    return static_cast<int>(index);
  }
  static int at(int index) {
    if (index < 0 || index > Upper) throw std::out_of_range("subscript out of range");
    return index;
  }
  T items_[Upper + 1]{};
};

}  // namespace rt
