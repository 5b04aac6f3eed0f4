#include "animation/data_line.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace velkor {

NumberText::NumberText(float value) {
    // to_chars ignores the locale: the point is a period wherever we run.
    text_[0] = std::signbit(value) && value != 0 ? '-' : ' ';
    // %.7G rules: exponent form when the exponent is below -4 or 7 and up,
    // trailing zeros and a bare point dropped.
    const auto [end, ec] = std::to_chars(text_.data() + 1, text_.data() + text_.size(),
                                         std::fabs(value), std::chars_format::general, 7);
    size_ = ec == std::errc{} ? static_cast<std::size_t>(end - text_.data()) : 1;
    for (std::size_t i = 1; i < size_; ++i)
        if (text_[i] == 'e') text_[i] = 'E';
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
