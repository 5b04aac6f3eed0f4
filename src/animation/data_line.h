// The data line: the eight fields, each after its label, joined by " /// ".
// Built into a fixed buffer, so a tick costs no allocation.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/view_state.h"

namespace velkor {

// A number's text: a space or a minus sign, then seven significant digits
// without trailing zeros or a bare point, with a zero before the point
// below 1. The value rounded to those digits picks the form: exponent form
// (1E+07, 2.235174E-10) from 10^7 up and below 10^-4, so 9.99999975E-05,
// which rounds to 1.000000E-04, is 0.0001. The point is always a period.
class NumberText {
public:
    explicit NumberText(float value);
    std::string_view View() const { return {text_.data(), size_}; }

private:
    std::array<char, 24> text_{};
    std::size_t size_ = 0;
};

class DataLine {
public:
    explicit DataLine(const ViewState& v);
    std::string_view View() const { return {text_.data(), size_}; }

private:
    void Append(std::string_view s);

    std::array<char, 256> text_{};
    std::size_t size_ = 0;
};

}  // namespace velkor
