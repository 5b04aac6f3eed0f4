/*
 * Adds N to whichever of three angles Eje selects, rounding to single after each step.
 */
#include "animation/clock.h"

#include <bit>
#include <cmath>

#include "core/single.h"

namespace velkor {

float ViewState::*TurnedAngle(std::int16_t Eje) {
    return Eje < 3 ? &ViewState::R1 : Eje < 6 ? &ViewState::R2 : &ViewState::R3;
}

void Turn(ViewState& v) {
    float& angle = v.*TurnedAngle(v.Eje);
    angle = Single(double(v.N) + angle);
}

void Turn(ViewState& v, std::int64_t times) {
    const float& angle = v.*TurnedAngle(v.Eje);
    for (std::int64_t i = 0; i < times; ++i) {
        const float before = angle;
        Turn(v);
        // Once a step leaves the angle unchanged, as 0.01 does at 1000000, so would the rest; with
        // ==, a NaN would never match.
        if (std::bit_cast<std::uint32_t>(angle) == std::bit_cast<std::uint32_t>(before)) return;
    }
}

void ChooseAxis(ViewState& v, float r) {
    // In double, ten times any single below 1 stays below 10.
    v.Eje = ToInt16(std::floor(double(r) * 10) + 1);
}

}  // namespace velkor
