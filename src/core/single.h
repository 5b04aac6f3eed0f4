// Single-precision storage rules shared by every handler.
// Each assignment to a view-state field is worked out in double precision
// and rounded once, to the nearest float (ties to even), when it is stored.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace velkor {

static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "the rounding rules assume IEEE 754 single and double precision");

// Stores a double-precision result as a single: round to nearest, ties to even.
// Magnitudes past the single range become infinities, as IEEE 754 says.
inline float Single(double value) {
    return static_cast<float>(value);
}

// Rounds to the nearest whole number, ties to even, and saturates to the
// range of Int; NaN gives 0. Checked first so no conversion is undefined.
template <class Int>
Int RoundToWhole(double value) {
    using limits = std::numeric_limits<Int>;
    if (std::isnan(value)) return 0;
    const double whole = std::nearbyint(value);
    if (whole <= double(limits::min())) return limits::min();
    if (whole >= double(limits::max())) return limits::max();
    return static_cast<Int>(whole);
}

inline std::int16_t ToInt16(double value) {
    return RoundToWhole<std::int16_t>(value);
}
inline std::int32_t ToInt32(double value) {
    return RoundToWhole<std::int32_t>(value);
}

// Sine and cosine of a single-precision angle, taken in double precision.
inline double Sin(float angle) {
    return std::sin(static_cast<double>(angle));
}
inline double Cos(float angle) {
    return std::cos(static_cast<double>(angle));
}

}  // namespace velkor
