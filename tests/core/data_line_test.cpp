// The data line and its number text: a space or a minus sign, seven
// significant digits without trailing zeros, exponent form from 10^7 up and
// below 10^-4, and a period whatever the locale.
#include "animation/data_line.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale>
#include <random>
#include <string>
#include <string_view>

#include "animation/clock.h"
#include "controls/keys.h"
#include "view_checks.h"

namespace velkor {
namespace {

using test::FromBits;
using test::StartView;

TEST(NumberText, WritesSevenSignificantDigits) {
    // clang-format off
    const struct {
        const char* name;
        float value;
        std::string_view text;
    } rows[] = {
        {"negative whole number", -75, "-75"},
        {"zero", 0.0f, " 0"},
        {"negative zero has no minus sign", -0.0f, " 0"},
        {"positive whole number", 100, " 100"},
        {"R2's start value", 6.28319f, " 6.28319"},
        {"R1 after one tick", FromBits(0x40B62E9Du), " 5.69319"},
        {"N's start value", 0.01f, " 0.01"},
        {"one half", 0.5f, " 0.5"},
        {"seven digits, no rounding", 9999999, " 9999999"},
        {"ten million", 1e7f, " 1E+07"},
        {"minus ten million", -1e7f, "-1E+07"},
        {"9999999.5 is ten million as a single", 9999999.5f, " 1E+07"},
        {"an eighth digit rounds: 123456792 as a single", 123456789.0f, " 1.234568E+08"},
        {"a tie at the eighth digit, even below", 1234567.5f, " 1234568"},
        {"a tie at the eighth digit, even above", 1234568.5f, " 1234568"},
        {"the residue of one E", FromBits(0xAF75C28Fu), "-2.235174E-10"},
        // 1e-4 as a single is 9.99999975e-5, which rounds to 1.000000E-04.
        {"1e-4 is the last fixed form", 1e-4f, " 0.0001"},
        {"9.9e-5 is in exponent form", 9.9e-5f, " 9.9E-05"},
        {"the largest single", std::numeric_limits<float>::max(), " 3.402823E+38"},
        {"the most negative single", std::numeric_limits<float>::lowest(), "-3.402823E+38"},
        {"the smallest denormal", std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NumberText(row.value).View(), row.text);
    }
}

// C's %.7G as the reference: it rounds the exact value too (a single
// widens to double exactly), ties to even, and writes the same form, in the
// "C" locale that a program is in until it calls setlocale. Our format
// differs only in its sign and its words for nan and inf.
std::string Printf(float value) {
    std::string s(1, std::signbit(value) && value != 0 ? '-' : ' ');
    if (std::isnan(value)) return s + "nan";
    if (std::isinf(value)) return s + "inf";
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.7G", std::fabs(double(value)));
    return s + text.data();
}

TEST(NumberText, AgreesWithPrintf) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    const auto expect = [](float value) {
        ASSERT_EQ(NumberText(value).View(), Printf(value)) << std::hexfloat << value;
    };
    // Single bit patterns from every range: the digits, the rounding, the
    // form and the exponent.
    std::mt19937 random(20261222);
    for (int i = 0; i < 1000000; ++i)
        ASSERT_NO_FATAL_FAILURE(expect(FromBits(std::uint32_t(random()))));
    // Each power of ten, its neighbours, and the floats either side of where
    // rounding to seven digits reaches it, where the form and exponent change.
    for (int e = -45; e <= 38; ++e) {
        const float p = std::strtof(("1e" + std::to_string(e)).c_str(), nullptr);
        const float edge = float(9.9999995 * std::pow(10.0, e - 1));
        for (float v : {p, edge})
            for (float w : {v, std::nextafter(v, 0.0f), std::nextafter(v, kInf)})
                ASSERT_NO_FATAL_FAILURE(expect(w));
    }
    // Exact ties at the eighth digit: k + 1/2 below 2^23, odd whole numbers
    // ending in 5 below 2^24; both sides must go to the even seventh digit.
    for (float v = 1000000.5f; v < 8388608; v += 37) ASSERT_NO_FATAL_FAILURE(expect(v));
    for (float v = 10000005; v < 16777216; v += 370) ASSERT_NO_FATAL_FAILURE(expect(v));
    for (float v : {kInf, -kInf, std::numeric_limits<float>::quiet_NaN(),
                    -std::numeric_limits<float>::quiet_NaN()})
        expect(v);
}

// The start view after one tick, as the data line first shows it.
constexpr std::string_view kAfterOneTick =
    "MX:-75 /// MY:-75 /// MZ:-350 /// R1: 5.69319 /// R2: 6.28319 /// R3: 5.79778"
    " /// N: 0.01 /// D: 100";

TEST(DataLine, StartUpAfterOneTick) {
    ViewState v = StartView();
    Turn(v);
    EXPECT_EQ(DataLine(v).View(), kAfterOneTick);

    // After one E the increment's residue shows in exponent form.
    ApplyKey(v, 'E');
    EXPECT_EQ(DataLine(v).View(),
              "MX:-75 /// MY:-75 /// MZ:-350 /// R1: 5.69319 /// R2: 6.28319 /// R3: 5.79778"
              " /// N:-2.235174E-10 /// D: 100");
}

TEST(DataLine, AngleAtTwoToTheEighteenKeepsItsText) {
    ViewState v = StartView();
    v.R1 = 262144;
    const std::string before(DataLine(v).View());
    Turn(v);
    EXPECT_EQ(DataLine(v).View(), before);
    EXPECT_NE(before.find("R1: 262144 ///"), std::string::npos) << before;
}

TEST(DataLine, WidestValuesFit) {
    ViewState v;
    for (const auto& [name, field] : test::kSteeredFields)
        v.*field = std::numeric_limits<float>::lowest();
    const std::string_view item = "-3.402823E+38";
    std::string expected;
    for (const char* label : {"MX:", "MY:", "MZ:", "R1:", "R2:", "R3:", "N:", "D:"}) {
        if (!expected.empty()) expected += " /// ";
        expected += label;
        expected += item;
    }
    EXPECT_EQ(DataLine(v).View(), expected);
}

// Restores the process locale however the test ends.
class LocaleGuard {
public:
    LocaleGuard() : c_(std::setlocale(LC_ALL, nullptr)), cpp_(std::locale()) {}
    ~LocaleGuard() {
        std::setlocale(LC_ALL, c_.c_str());
        std::locale::global(cpp_);
    }

private:
    std::string c_;
    std::locale cpp_;
};

TEST(DataLine, UsesAPeriodWhateverTheLocale) {
    LocaleGuard guard;
    const char* chosen = nullptr;
    for (const char* name : {"es_ES.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            std::locale::global(std::locale(name));
            break;
        }
    if (!chosen) GTEST_SKIP() << "no locale with a decimal comma is installed";
    // The locale really writes a comma, so the test below means something.
    ASSERT_EQ(*std::localeconv()->decimal_point, ',') << chosen;

    ViewState v = StartView();
    Turn(v);
    EXPECT_EQ(DataLine(v).View(), kAfterOneTick);
    EXPECT_EQ(NumberText(1234567.5f).View(), " 1234568") << "no digit grouping";
    EXPECT_EQ(NumberText(0.5f).View(), " 0.5");
}

}  // namespace
}  // namespace velkor
