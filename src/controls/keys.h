// The key commands: sixteen letters step one field each, Space toggles the
// data line, Esc ends the program, as the key table says. Every key but Esc
// is followed by a redraw. Home, which produces no character, puts the start
// view back.
#pragma once

#include <cstdint>

#include "controls/key_table.h"
#include "core/view_state.h"

namespace velkor {

// KeyAscii is the code of the character that the key produced.
KeyOutcome ApplyKey(ViewState& v, std::int16_t KeyAscii);

// Home: the start values, and the drag's previous position forgotten, so that
// the next move starts afresh; the axis that the clock turns stays.
void ResetView(ViewState& v);

}  // namespace velkor
