// Helpers of the core tests: float bit patterns, and a whole-view comparison
// that shows which field changed when a handler touched more than it should.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>
#include <utility>

#include "core/view_state.h"

namespace velkor::test {

inline std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}
inline float FromBits(std::uint32_t b) {
    return std::bit_cast<float>(b);
}

inline std::string Describe(float f) {
    std::ostringstream s;
    // Nine significant digits are enough to tell any two different singles apart. The width and
    // the zero fill pad the bits to eight hex digits, so 1.0f reads "1 (0x3F800000)".
    s << std::setprecision(9) << f << " (0x" << std::hex << std::uppercase << std::setw(8)
      << std::setfill('0') << Bits(f) << ")";
    return s.str();
}

// For EXPECT_PRED_FORMAT2(BitsAre, value, 0x...u): equal bit for bit.
inline ::testing::AssertionResult BitsAre(const char* expr, const char*, float actual,
                                          std::uint32_t bits) {
    // Compared as integers: with == on the floats, -0 would pass for 0 and a NaN would fail
    // against its own bits.
    if (Bits(actual) == bits) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << expr << " is " << Describe(actual) << ", expected " << Describe(FromBits(bits));
}

// Returned by value, so a test can change one copy through the handler and another by hand, then
// compare the two.
inline ViewState StartView() {
    ViewState v;
    SetStartView(v);
    return v;
}

// clang-format off
inline constexpr std::pair<const char*, float ViewState::*> kFloatFields[] = {
    {"MX", &ViewState::MX},         {"MY", &ViewState::MY},     {"MZ", &ViewState::MZ},
    {"D", &ViewState::D},           {"N", &ViewState::N},       {"R1", &ViewState::R1},
    {"R2", &ViewState::R2},         {"R3", &ViewState::R3},     {"NumCara", &ViewState::NumCara},
    {"NumPunto", &ViewState::NumPunto}, {"Sen1", &ViewState::Sen1}, {"Sen2", &ViewState::Sen2},
    {"Sen3", &ViewState::Sen3},     {"Cos1", &ViewState::Cos1}, {"Cos2", &ViewState::Cos2},
    {"Cos3", &ViewState::Cos3},     {"X1", &ViewState::X1},     {"Y1", &ViewState::Y1},
    {"Z1", &ViewState::Z1},         {"PX", &ViewState::PX},     {"PY", &ViewState::PY},
    {"VX", &ViewState::VX},         {"VY", &ViewState::VY},     {"VZ", &ViewState::VZ},
};
// clang-format on

// Every field equal, the singles bit for bit.
inline void ExpectSameView(const ViewState& actual, const ViewState& expected) {
    // Only the singles listed in kFloatFields are compared here, so a float field added to
    // ViewState needs a row there too. EXPECT rather than ASSERT lets one run report each field
    // that differs.
    for (const auto& [name, field] : kFloatFields)
        EXPECT_EQ(Bits(actual.*field), Bits(expected.*field))
            << name << " is " << Describe(actual.*field) << ", expected "
            << Describe(expected.*field);
    EXPECT_EQ(actual.Direccion, expected.Direccion) << "Direccion";
    // An empty previous X and a stored 0 are different views here, although CalcularDireccion
    // gives the same code for both.
    EXPECT_EQ(actual.XAnterior.has_value(), expected.XAnterior.has_value()) << "XAnterior";
    // Reading an empty optional is undefined, so the values are compared only when both sides hold
    // one; if just one does, the check above has already failed.
    if (actual.XAnterior && expected.XAnterior) {
        EXPECT_EQ(Bits(*actual.XAnterior), Bits(*expected.XAnterior)) << "XAnterior";
    }
    EXPECT_EQ(actual.YAnterior, expected.YAnterior) << "YAnterior";
    EXPECT_EQ(actual.Paso, expected.Paso) << "Paso";
    EXPECT_EQ(actual.Eje, expected.Eje) << "Eje";
}

}  // namespace velkor::test
