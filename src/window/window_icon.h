// The window's icon as pixels in the program, made at build time from
// data/velkor.png (itself drawn from data/velkor.svg).
#pragma once

#include <cstdint>

namespace velkor {

inline constexpr int kIconSize = 64;

// Row by row, 0xAARRGGBB.
extern const std::uint32_t kIconPixels[kIconSize * kIconSize];

}  // namespace velkor
