/*
 * Hands each event to its rule for p.vista and returns a Reaction that tells the caller what to do
 * next. Once a key has set p.ended, the later events change nothing and return an empty Reaction.
 */
#include "animation/program.h"

#include "animation/clock.h"
#include "controls/drag.h"
#include "controls/keys.h"

namespace velkor {

void StartProgram(Program& p) {
    p = Program{};
    SetStartView(p.vista);
}

Reaction Cuadro_KeyPress(Program& p, std::int16_t KeyAscii) {
    if (p.ended) return {};
    // The argument p.vista picks another overload, so this is no recursion.
    switch (Cuadro_KeyPress(p.vista, KeyAscii)) {
        case KeyOutcome::End: p.ended = true; return {.end = true};
        case KeyOutcome::ToggleDataLine:
            p.dataLineShown = !p.dataLineShown;
            return {.switchDataLine = true, .redraw = true};
        case KeyOutcome::Redraw: break;
    }
    return {.redraw = true};
}

Reaction Cuadro_MouseMove(Program& p, std::int16_t Button, std::int16_t Shift, float X, float Y) {
    if (p.ended) return {};
    return {.redraw = Cuadro_MouseMove(p.vista, Button, Shift, X, Y)};
}

Reaction Abajo_Click(Program& p) {
    return Cuadro_KeyPress(p, kSpace);
}

Reaction Reloj_Timer(Program& p) {
    if (p.ended) return {};
    Reloj_Timer(p.vista);
    return {.redraw = true, .writeDataLine = true};
}

Reaction NuevoTemporal_Timer(Program& p, RandomSource& random) {
    if (p.ended) return {};
    // The check above comes first, so an ended program takes no draw.
    NuevoTemporal_Timer(p.vista, random.Next());
    return {};
}

}  // namespace velkor
