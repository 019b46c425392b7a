#pragma once

#include <span>

// The program's pictures and icon, compiled in.
namespace assets {

inline constexpr int kPictureCount = 57;  // 0..55 the objects, 56 the marker

// The BMP file of picture `number`; empty outside 0..56.
std::span<const unsigned char> picture(int number);

// The ICO file of the window's icon.
std::span<const unsigned char> icon();

}  // namespace assets
