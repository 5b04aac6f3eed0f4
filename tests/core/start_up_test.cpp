// What start-up leaves: the view's start values.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/view_state.h"
#include "view_checks.h"

namespace velkor {
namespace {

using test::BitsAre;
using test::StartView;

TEST(StartView, HoldsTheSinglesNearestTheDecimals) {
    const ViewState v = StartView();
    // clang-format off
    const struct {
        const char* name;
        float value;
        std::uint32_t bits;
    } rows[] = {
        {"MX -75", v.MX, 0xC2960000u},
        {"MY -75", v.MY, 0xC2960000u},
        {"MZ -350", v.MZ, 0xC3AF0000u},
        {"D 100", v.D, 0x42C80000u},
        {"N 0.00999999978", v.N, 0x3C23D70Au},
        {"R1 5.68318987", v.R1, 0x40B5DCB1u},
        // 2 pi as a single is 0x40C90FDB: R2 lies nine steps above it.
        {"R2 6.28318977", v.R2, 0x40C90FE4u},
        {"R3 5.79778004", v.R3, 0x40B9876Au},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_PRED_FORMAT2(BitsAre, row.value, row.bits);
    }
    EXPECT_EQ(v.Paso, 2);
    EXPECT_EQ(v.Eje, 0);
    EXPECT_EQ(v.Direccion, 0);
    EXPECT_FALSE(v.XAnterior.has_value());
    EXPECT_EQ(v.YAnterior, 0);
}

}  // namespace
}  // namespace velkor
