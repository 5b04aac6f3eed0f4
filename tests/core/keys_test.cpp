// The key table: each key steps one field, rounded once to single; every key
// but Esc asks for one redraw, matched or not.
#include "controls/keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "view_checks.h"

namespace velkor {
namespace {

using test::ExpectSameView;
using test::FromBits;
using test::StartView;

ViewState StartWith(float ViewState::*field, std::uint32_t bits) {
    ViewState v = StartView();
    v.*field = FromBits(bits);
    return v;
}

TEST(Keys, EachKeyStepsItsField) {
    constexpr std::uint32_t kResidue = 0xAF75C28Fu;  // 0.01f - 0.01, about -2.2e-10
    // clang-format off
    const struct {
        const char* name;
        ViewState before;
        std::int16_t key;
        int times;
        float ViewState::*field;
        std::uint32_t bits;
    } rows[] = {
        {"q: MX -1", StartView(), 'q', 1, &ViewState::MX, 0xC2980000u},
        {"Q: MX +1", StartView(), 'Q', 1, &ViewState::MX, 0xC2940000u},
        {"a: MY -1", StartView(), 'a', 1, &ViewState::MY, 0xC2980000u},
        {"A: MY +1", StartView(), 'A', 1, &ViewState::MY, 0xC2940000u},
        {"z: MZ -1", StartView(), 'z', 1, &ViewState::MZ, 0xC3AF8000u},
        {"Z: MZ +1", StartView(), 'Z', 1, &ViewState::MZ, 0xC3AE8000u},
        {"d: D -5", StartView(), 'd', 1, &ViewState::D, 0x42BE0000u},
        {"D: D +5", StartView(), 'D', 1, &ViewState::D, 0x42D20000u},
        {"w: R1 - N", StartView(), 'w', 1, &ViewState::R1, 0x40B58AC5u},
        {"W: R1 + N", StartView(), 'W', 1, &ViewState::R1, 0x40B62E9Du},
        {"s: R2 - N", StartView(), 's', 1, &ViewState::R2, 0x40C8BDF8u},
        {"S: R2 + N", StartView(), 'S', 1, &ViewState::R2, 0x40C961D0u},
        {"x: R3 - N", StartView(), 'x', 1, &ViewState::R3, 0x40B9357Eu},
        {"X: R3 + N", StartView(), 'X', 1, &ViewState::R3, 0x40B9D956u},
        {"e: N to the single just below 0.02", StartView(), 'e', 1, &ViewState::N, 0x3CA3D70Au},
        // The step is the double 0.01, a little above the single N holds.
        {"E: N leaves a residue, not 0", StartView(), 'E', 1, &ViewState::N, kResidue},
        {"e after E: exactly the start N", StartWith(&ViewState::N, kResidue), 'e', 1,
         &ViewState::N, 0x3C23D70Au},
        {"w with N at its residue: R1 rounds back", StartWith(&ViewState::N, kResidue), 'w', 1,
         &ViewState::R1, 0x40B5DCB1u},
        {"d twenty times: D 0", StartView(), 'd', 20, &ViewState::D, 0x00000000u},
        {"d twenty-one times: D -5, never refused", StartView(), 'd', 21, &ViewState::D,
         0xC0A00000u},
        {"Q at 2^24: the sum ties back to 2^24", StartWith(&ViewState::MX, 0x4B800000u), 'Q', 1,
         &ViewState::MX, 0x4B800000u},
        {"q at 2^24: lowered to 2^24 - 1", StartWith(&ViewState::MX, 0x4B800000u), 'q', 1,
         &ViewState::MX, 0x4B7FFFFFu},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ViewState v = row.before;
        ViewState expected = row.before;
        expected.*row.field = FromBits(row.bits);
        for (int i = 0; i < row.times; ++i) EXPECT_EQ(ApplyKey(v, row.key), KeyOutcome::Redraw);
        ExpectSameView(v, expected);
    }
}

// N's steps in a row, each rounded as it is stored: a step taken as the
// single nearest 0.01 instead of the double lands elsewhere.
TEST(Keys, NStepsByTheDoubleInARow) {
    const struct {
        const char* keys;
        std::uint32_t bits;
    } rows[] = {
        {"EEe", 0x2F75C28Fu},  // a residue above 0, not 0
        {"eeeeeeeeee", 0x3DE147ADu},
        {"EEEEEEEEEE", 0xBDB851EBu},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.keys);
        ViewState v = StartView();
        for (const char* k = row.keys; *k; ++k) ApplyKey(v, *k);
        ExpectSameView(v, StartWith(&ViewState::N, row.bits));
    }
}

TEST(Keys, OtherKeysChangeNothing) {
    // clang-format off
    const struct {
        const char* name;
        std::int16_t key;
        KeyOutcome outcome;
    } rows[] = {
        {"Space toggles the data line", 32, KeyOutcome::ToggleDataLine},
        {"Esc ends the program", 27, KeyOutcome::End},
        {"a digit", '1', KeyOutcome::Redraw},
        {"Enter", 13, KeyOutcome::Redraw},
        {"Backspace", 8, KeyOutcome::Redraw},
        {"a letter not in the table", 'b', KeyOutcome::Redraw},
        {"code 0", 0, KeyOutcome::Redraw},
        // Codes that share their low byte with table keys are other keys.
        {"Q plus 256", 81 + 256, KeyOutcome::Redraw},
        {"q minus 256", 113 - 256, KeyOutcome::Redraw},
        {"Esc plus 256", 27 + 256, KeyOutcome::Redraw},
        {"Space plus 256", 32 + 256, KeyOutcome::Redraw},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ViewState v = StartView();
        EXPECT_EQ(ApplyKey(v, row.key), row.outcome);
        ExpectSameView(v, StartView());
    }
}

TEST(Keys, TheTableNamesEachKeyOnce) {
    std::set<std::int16_t> codes;
    std::set<std::string_view> names;
    for (const KeyCommand& k : kKeyTable) {
        SCOPED_TRACE(std::string(k.name));
        // A second row for a code or a name would never act.
        EXPECT_TRUE(codes.insert(k.code).second);
        EXPECT_TRUE(names.insert(k.name).second);
        if (k.field) {
            EXPECT_EQ(k.name, std::string(1, static_cast<char>(k.code)));
        }
        EXPECT_FALSE(k.words.empty());
    }
    EXPECT_EQ(FindKey(kSpace)->name, "Space");
    EXPECT_EQ(FindKey(kEscape)->name, "Esc");
    for (const NamedKey& k : kNamedKeyTable) {
        SCOPED_TRACE(std::string(k.name));
        EXPECT_TRUE(names.insert(k.name).second);
        EXPECT_FALSE(k.words.empty());
    }
    // Keys with no character are found by name alone, and the others never so.
    EXPECT_EQ(FindNamedKey("Home")->outcome, NamedKeyOutcome::ResetView);
    EXPECT_EQ(FindNamedKey("F11")->outcome, NamedKeyOutcome::SwitchWindow);
    EXPECT_EQ(FindNamedKey("Esc"), nullptr);
    EXPECT_EQ(FindNamedKey("q"), nullptr);
    EXPECT_EQ(FindKey(0), nullptr);
}

}  // namespace
}  // namespace velkor
