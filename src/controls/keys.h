// The key commands: sixteen letters step one field each, Space toggles the
// data line, Esc ends the program. Every key but Esc is followed by a redraw.
#pragma once

#include <cstdint>

#include "core/view_state.h"

namespace velkor {

enum class KeyOutcome {
    Redraw,          // a field stepped, or nothing matched: redraw once
    ToggleDataLine,  // Space: show or hide the data line, then redraw
    End,             // Esc: end the program, no redraw
};

inline constexpr std::int16_t kSpace = 32;
inline constexpr std::int16_t kEscape = 27;

// KeyAscii is the code of the character that the key produced.
KeyOutcome Cuadro_KeyPress(ViewState& v, std::int16_t KeyAscii);

}  // namespace velkor
