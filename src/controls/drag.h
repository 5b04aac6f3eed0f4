// The mouse drag: each move is classified by the sign of its change in X and
// Y, keypad-style, and the buttons held decide what that direction does.
#pragma once

#include <cstdint>
#include <optional>

#include "core/view_state.h"

namespace velkor {

// Button values as a sum.
inline constexpr std::int16_t kLeftButton = 1, kRightButton = 2;

// What a drag with buttons held does: an up move adds to one field and a
// down move takes from it; a right move adds rightSign steps to another
// field and a left move takes them. A step is Paso, or Paso / 70 radians
// for a turn.
struct DragRule {
    float ViewState::*upDown;
    float ViewState::*leftRight;
    double rightSign;
    bool turn;
};

// By the buttons held: left, right, both.
inline constexpr DragRule kDragRules[] = {
    // MX falls as the pointer goes right: the projection mirrors it.
    {&ViewState::MY, &ViewState::MX, -1, false},
    {&ViewState::R3, &ViewState::R1, +1, true},
    {&ViewState::MZ, &ViewState::MZ, +1, false},
};

// The rule of the buttons held; none for any other sum, which only moves the pointer.
const DragRule* FindDrag(std::int16_t Button);

// 7 8 9 up, 4 5 6 level, 1 2 3 down; 0 when no test holds (a NaN).
std::uint8_t CalcularDireccion(float X, float Y, std::optional<float> XAnterior,
                               std::int32_t YAnterior);

// One pointer move over the surface (or of a drag that left it), in twips.
// Returns true when the figure must be redrawn: Button 1, 2 or 3.
bool ApplyMove(ViewState& v, std::int16_t Button, std::int16_t Shift, float X, float Y);

}  // namespace velkor
