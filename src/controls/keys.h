// The key commands: sixteen letters step one field each, Space toggles the
// data line, Esc ends the program, as the key table says. Every key but Esc
// is followed by a redraw.
#pragma once

#include <cstdint>

#include "controls/key_table.h"
#include "core/view_state.h"

namespace velkor {

// KeyAscii is the code of the character that the key produced.
KeyOutcome Cuadro_KeyPress(ViewState& v, std::int16_t KeyAscii);

}  // namespace velkor
