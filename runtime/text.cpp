#include "runtime/text.h"

namespace rt {

std::string Str(long long n) {
  if (n < 0) return std::to_string(n);
  // Built in place: GCC 12 at -O3 sees a false overlap in " " + std::string.
  std::string s(1, ' ');
  s += std::to_string(n);
  return s;
}

}  // namespace rt
