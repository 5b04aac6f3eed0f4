// gtest checks on singles and whole views, bit for bit, whose messages name
// the field and show its bits, so a handler that touched more than it should
// is seen at once.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>

#include "float_bits.h"
#include "view_fields.h"

namespace velkor::test {

inline std::string Describe(float f) {
    std::ostringstream s;
    s << std::setprecision(9) << f << " (0x" << std::hex << std::uppercase << std::setw(8)
      << std::setfill('0') << Bits(f) << ")";
    return s.str();
}

// For EXPECT_PRED_FORMAT2(BitsAre, value, 0x...u): equal bit for bit.
inline ::testing::AssertionResult BitsAre(const char* expr, const char*, float actual,
                                          std::uint32_t bits) {
    if (Bits(actual) == bits) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << expr << " is " << Describe(actual) << ", expected " << Describe(FromBits(bits));
}

// What ExpectSameView compares. A view that the window has redrawn since the
// expected one was worked out rightly holds other working fields.
enum class Fields { All, AllButWorking };

// Every field equal, the singles bit for bit.
inline void ExpectSameView(const ViewState& actual, const ViewState& expected,
                           Fields fields = Fields::All) {
    const auto expectSame = [&](const FloatField& f) {
        const auto& [name, field] = f;
        EXPECT_EQ(Bits(actual.*field), Bits(expected.*field))
            << name << " is " << Describe(actual.*field) << ", expected "
            << Describe(expected.*field);
    };
    for (const FloatField& f : kSteeredFields) expectSame(f);
    if (fields == Fields::All)
        for (const FloatField& f : kWorkingFields) expectSame(f);
    EXPECT_EQ(actual.Direccion, expected.Direccion) << "Direccion";
    EXPECT_EQ(actual.XAnterior.has_value(), expected.XAnterior.has_value()) << "XAnterior";
    if (actual.XAnterior && expected.XAnterior) {
        EXPECT_EQ(Bits(*actual.XAnterior), Bits(*expected.XAnterior)) << "XAnterior";
    }
    EXPECT_EQ(actual.YAnterior, expected.YAnterior) << "YAnterior";
    EXPECT_EQ(actual.Paso, expected.Paso) << "Paso";
    EXPECT_EQ(actual.Eje, expected.Eje) << "Eje";
}

}  // namespace velkor::test
