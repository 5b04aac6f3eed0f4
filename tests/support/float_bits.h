// Float bit patterns, which the tests compare wherever the rounding is fixed.
// No gtest here: the event model, which the fuzzer links too, uses it.
#pragma once

#include <bit>
#include <cstdint>

namespace velkor::test {

inline std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}
inline float FromBits(std::uint32_t b) {
    return std::bit_cast<float>(b);
}
inline bool SameBits(float a, float b) {
    return Bits(a) == Bits(b);
}

}  // namespace velkor::test
