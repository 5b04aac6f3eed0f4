// The number text and the data line built from it. The digits come from
// std::to_chars, which rounds the exact value of the single and writes a
// period whatever the locale.
#include "animation/data_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

namespace velkor {

NumberText::NumberText(float value) {
    // A space for zero or more (-0 included), a minus sign below zero.
    text_[0] = std::signbit(value) && value != 0 ? '-' : ' ';
    // %.7g: seven significant digits; exponent form when the value rounded
    // to them is below 10^-4 or from 10^7 up, with a sign and two digits;
    // trailing zeros and a bare point dropped; nan and inf as words.
    char* const digits = text_.data() + 1;
    char* const end = std::to_chars(digits, text_.data() + text_.size(), std::fabs(value),
                                    std::chars_format::general, 7)
                          .ptr;
    std::replace(digits, end, 'e', 'E');
    size_ = std::size_t(end - text_.data());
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
