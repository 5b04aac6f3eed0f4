// The mouse drag: each move is classified by the sign of its change in X and
// Y, keypad-style, and the buttons held decide what that direction does.
#pragma once

#include <cstdint>
#include <optional>

#include "core/view_state.h"

namespace velkor {

// Button values as a sum.
inline constexpr std::int16_t kLeftButton = 1, kRightButton = 2, kMiddleButton = 4;

// 7 8 9 up, 4 5 6 level, 1 2 3 down; 0 when no test holds (a NaN).
std::uint8_t CalcularDireccion(float X, float Y, std::optional<float> XAnterior,
                               std::int32_t YAnterior);

// One pointer move over the surface (or of a drag that left it), in twips.
// Returns true when the figure must be redrawn: Button 1, 2 or 3.
bool Cuadro_MouseMove(ViewState& v, std::int16_t Button, std::int16_t Shift, float X, float Y);

}  // namespace velkor
