// The view's singles by name, in two lists: the fields a user steers, and the
// working fields that only the redraw writes. And the start view as a value.
#pragma once

#include <utility>

#include "core/view_state.h"

namespace velkor::test {

using FloatField = std::pair<const char*, float ViewState::*>;

// clang-format off
inline constexpr FloatField kSteeredFields[] = {
    {"MX", &ViewState::MX}, {"MY", &ViewState::MY}, {"MZ", &ViewState::MZ}, {"D", &ViewState::D},
    {"N", &ViewState::N},   {"R1", &ViewState::R1}, {"R2", &ViewState::R2}, {"R3", &ViewState::R3},
};
inline constexpr FloatField kWorkingFields[] = {
    {"NumCara", &ViewState::NumCara}, {"NumPunto", &ViewState::NumPunto},
    {"Sen1", &ViewState::Sen1}, {"Sen2", &ViewState::Sen2}, {"Sen3", &ViewState::Sen3},
    {"Cos1", &ViewState::Cos1}, {"Cos2", &ViewState::Cos2}, {"Cos3", &ViewState::Cos3},
    {"X1", &ViewState::X1},     {"Y1", &ViewState::Y1},     {"Z1", &ViewState::Z1},
    {"PX", &ViewState::PX},     {"PY", &ViewState::PY},
    {"VX", &ViewState::VX},     {"VY", &ViewState::VY},     {"VZ", &ViewState::VZ},
};
// clang-format on

inline ViewState StartView() {
    ViewState v;
    SetStartView(v);
    return v;
}

}  // namespace velkor::test
