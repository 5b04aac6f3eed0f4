// The program's rules in one place: the view, whether the data line is
// shown and whether the program has ended, changed one event at a time.
// Each step says what the window must do next.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/random_source.h"
#include "core/view_state.h"

namespace velkor {

struct Program {
    ViewState vista;
    bool dataLineShown = false;  // hidden from the start
    bool ended = false;          // by Esc: from then on no event changes anything
    int wheelRest = 0;           // the wheel's turn short of a whole notch, in eighths of a degree
};

// What the window does after a step, in this order.
struct Reaction {
    bool switchDataLine = false;  // show Arriba or not, as dataLineShown says, and its banner
    bool redraw = false;          // call Dibujar once
    bool writeDataLine = false;   // rebuild Arriba's text from the view
    bool end = false;             // end the program at once
    bool switchWindow = false;    // full screen or a window, whichever it is not now

    bool operator==(const Reaction&) const = default;
};

// The start view, with the data line hidden.
void StartProgram(Program& p);

// A character key on the drawing surface: the key table, then a redraw,
// except after Esc, which ends the program.
Reaction OnKey(Program& p, std::int16_t KeyAscii);

// A key that produces no character, by its name in the key table: Home puts
// the start view back and redraws, keeping the data line as it is; F11 asks
// the window to switch between full screen and a window. Any other does nothing.
Reaction OnNamedKey(Program& p, std::string_view name);

// The wheel turned over the surface, in eighths of a degree, up positive. Each
// whole notch of 120 is the key D when up and d when down, so the scale steps
// exactly as by the keys; a high-resolution wheel's smaller turns add up to
// notches. A redraw after a notch.
Reaction OnWheel(Program& p, int angleDelta);

// A pointer move over the surface, in twips: a redraw after a drag step.
Reaction OnPointerMove(Program& p, std::int16_t Button, std::int16_t Shift, float X, float Y);

// A click or a double-click on the banner: the same as Space.
Reaction OnBannerClick(Program& p);

// A tick of the rotation clock: one angle turns, a redraw, the data line's new text.
Reaction OnRelojTick(Program& p);

// `count` ticks of the rotation clock that fell due while no refresh came,
// run in one go: the angle as after that many ticks, one redraw, one data line.
Reaction OnRelojTicks(Program& p, std::int64_t count);

// A tick of the axis chooser: a new axis from the next draw, nothing to show.
Reaction OnNuevoTemporalTick(Program& p, RandomSource& random);

}  // namespace velkor
