#pragma once

#include <string>

namespace rt {

// A number as a caption shows it: a leading blank where a sign would go.
std::string Str(long long n);

}  // namespace rt
