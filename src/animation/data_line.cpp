#include "animation/data_line.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace velkor {

namespace {

// |value| to seven significant digits, rounded to nearest with ties to
// even: value ~ digits x 10^(exponent - 6), 10^6 <= digits < 10^7. Exact
// integer arithmetic; every finite single fits in 128 bits this way.
struct Decimal {
    std::uint32_t digits;
    int exponent;
};

__extension__ typedef unsigned __int128 U128;

// base^0 to base^n, worked out when compiling.
template <unsigned kBase, std::size_t kCount>
constexpr std::array<U128, kCount> Powers() {
    std::array<U128, kCount> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < kCount; ++i) p[i] = p[i - 1] * kBase;
    return p;
}
// A single lies between 10^-46 and 10^39, so |value| / 10^(X - 6) needs 10^k
// up to k = 32 and 5^j up to j = 51.
constexpr auto kTens = Powers<10, 33>();
constexpr auto kFives = Powers<5, 52>();

Decimal SevenDigits(float value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value) & 0x7FFFFFFFu;
    const int biased = int(bits >> 23);
    const std::uint32_t m = biased == 0 ? bits : (bits & 0x7FFFFFu) | 0x800000u;
    const int e = (biased == 0 ? 1 : biased) - 150;  // |value| = m x 2^e
    // 10^X <= |value| < 10^(X+1) for X one of two: floor(n log10 2) or one more.
    const int n = e + int(std::bit_width(m)) - 1;
    int X = (n * 1233) >> 12;
    // a / b = |value| / 10^(X - 6), written so that both fit: a factor 10^j
    // of the numerator is taken as 5^j, its 2^j cancelled in b.
    const auto ratio = [&](int exponent, U128& a, U128& b) {
        const int k = exponent - 6;
        a = m, b = 1;
        int shift = -e;  // b = 2^shift, or a x 2^-shift when negative
        if (k >= 0) {
            b = kTens[std::size_t(k)];
        } else {
            a *= kFives[std::size_t(-k)];
            shift += k;
        }
        if (shift >= 0)
            b <<= shift;
        else
            a <<= -shift;
    };
    U128 a, b;
    ratio(X, a, b);
    U128 q = a / b;
    if (q >= 10000000) {
        ratio(++X, a, b);
        q = a / b;
    }
    // Rounded to nearest, ties to even.
    const U128 r = a - q * b;
    if (r > b - r || (r == b - r && (q & 1) != 0)) ++q;
    if (q == 10000000) q = 1000000, ++X;
    return {std::uint32_t(q), X};
}

}  // namespace

NumberText::NumberText(float value) {
    char* out = text_.data();
    *out++ = std::signbit(value) && value != 0 ? '-' : ' ';
    if (std::isnan(value) || std::isinf(value)) {
        const std::string_view word = std::isnan(value) ? "nan" : "inf";
        size_ = 1 + word.copy(out, word.size());
        return;
    }
    if (value == 0) {
        *out = '0';
        size_ = 2;
        return;
    }
    // %.7G rules: exponent form when the exponent is below -4 or 7 and up,
    // trailing zeros and a bare point dropped. The point is always a period.
    const auto [digits, X] = SevenDigits(value);
    char d[7];
    for (int i = 6, v = int(digits); i >= 0; --i, v /= 10) d[i] = char('0' + v % 10);
    int last = 6;  // the last digit that is not a trailing zero
    while (last > 0 && d[last] == '0') --last;
    if (X < -4 || X >= 7) {
        *out++ = d[0];
        if (last > 0) {
            *out++ = '.';
            for (int i = 1; i <= last; ++i) *out++ = d[i];
        }
        *out++ = 'E';
        *out++ = X < 0 ? '-' : '+';
        const int x = X < 0 ? -X : X;
        *out++ = char('0' + x / 10);
        *out++ = char('0' + x % 10);
    } else if (X < 0) {
        *out++ = '0';
        *out++ = '.';
        for (int i = X + 1; i < 0; ++i) *out++ = '0';
        for (int i = 0; i <= last; ++i) *out++ = d[i];
    } else {
        for (int i = 0; i <= X; ++i) *out++ = d[i];
        if (last > X) {
            *out++ = '.';
            for (int i = X + 1; i <= last; ++i) *out++ = d[i];
        }
    }
    size_ = std::size_t(out - text_.data());
}

void DataLine::Append(std::string_view s) {
    const std::size_t n = std::min(s.size(), text_.size() - size_);
    std::memcpy(text_.data() + size_, s.data(), n);
    size_ += n;
}

DataLine::DataLine(const ViewState& v) {
    const std::pair<std::string_view, float> items[] = {
        {"MX:", v.MX}, {"MY:", v.MY}, {"MZ:", v.MZ}, {"R1:", v.R1},
        {"R2:", v.R2}, {"R3:", v.R3}, {"N:", v.N},   {"D:", v.D},
    };
    for (const auto& [label, value] : items) {
        if (size_ > 0) Append(" /// ");
        Append(label);
        Append(NumberText(value).View());
    }
}

}  // namespace velkor
