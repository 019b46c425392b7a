#include "runtime/text.h"

namespace rt {

std::string Str(long long n) {
  return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

}  // namespace rt
